#include "design/steps/sheet.h"

#include <gtest/gtest.h>

#include <string>

namespace coil {
namespace {

struct SheetCase {
    const char* name;
    std::string drzcgs, drzbgs, drzrl, l1, c1;
    SheetTexts expected;
};

// Failures name the row rather than dumping its bytes.
void PrintTo(const SheetCase& c, std::ostream* os) { *os << c.name; }

class Sheet : public testing::TestWithParam<SheetCase> { };

TEST_P(Sheet, FillsTheSixFields)
{
    const SheetCase& c = GetParam();
    const auto sheet = FillParameterSheet(c.drzcgs, c.drzbgs, c.drzrl, c.l1, c.c1);
    ASSERT_TRUE(sheet.ok()) << sheet.fault().message;
    EXPECT_EQ(sheet.value().texts.series, c.expected.series);
    EXPECT_EQ(sheet.value().texts.parallel, c.expected.parallel);
    EXPECT_EQ(sheet.value().texts.l1, c.expected.l1);
    EXPECT_EQ(sheet.value().texts.c1, c.expected.c1);
    EXPECT_EQ(sheet.value().texts.c2, c.expected.c2);
    EXPECT_EQ(sheet.value().texts.l2, c.expected.l2);
}

INSTANTIATE_TEST_SUITE_P(Cases, Sheet,
    testing::Values(SheetCase {"Ordinary", "25", "7", "28647.8227654699", "30000", "15",
                        {"25", "7", "30000", "15", "28647.8227654699", "15.708"}},
        // A trailing unit reads as its number; an empty C1 (after a restart
        // without a new calculation) reads as 0 and gives L2 0.
        SheetCase {"UnitAndEmptyC1", "1", "1", "1000", "25.5uH", "", {"1", "1", "25.5", "0", "1000", "0"}},
        // The counts are copied as they stand; the values are shown to 15 digits.
        SheetCase {"CountsCopiedValuesRounded", " 3 ", "x", "3", "0.12345678901234567", "3",
            {" 3 ", "x", "0.123456789012346", "3", "3", "0.123456789012346"}}),
    [](const testing::TestParamInfo<SheetCase>& info) { return std::string(info.param.name); });

struct SheetFaultCase {
    const char* name;
    std::string drzrl, l1, c1;
    const char* field; // named in the message
};

void PrintTo(const SheetFaultCase& c, std::ostream* os) { *os << c.name; }

class SheetFault : public testing::TestWithParam<SheetFaultCase> { };

TEST_P(SheetFault, NamesTheFieldToFix)
{
    const SheetFaultCase& c = GetParam();
    const auto sheet = FillParameterSheet("25", "7", c.drzrl, c.l1, c.c1);
    ASSERT_FALSE(sheet.ok());
    EXPECT_NE(sheet.fault().message.find(c.field), std::string::npos) << sheet.fault().message;
}

INSTANTIATE_TEST_SUITE_P(Cases, SheetFault,
    testing::Values(
        // The bank field before the bank was ever computed reads as 0.
        SheetFaultCase {"BankNotComputed", "电容组容量", "30000", "15", "电源电压"},
        SheetFaultCase {"ZeroC2WithZeroProduct", "0", "30000", "", "电源电压"},
        SheetFaultCase {"L1BeyondDouble", "1000", "1E400", "15", "估计电感量"},
        SheetFaultCase {"C1BeyondDouble", "1000", "30000", "-1E400", "计算结果"},
        SheetFaultCase {"C2BeyondDouble", "1E400", "30000", "15", "电源电流"},
        SheetFaultCase {"ProductBeyondDouble", "1000", "1E200", "1E200", "估计电感量"},
        SheetFaultCase {"QuotientBeyondDouble", "1E-200", "1E200", "1E100", "计算结果"}),
    [](const testing::TestParamInfo<SheetFaultCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace coil

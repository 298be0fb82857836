#include "design/steps/bank.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace coil {
namespace {

struct DeratingCase {
    const char* name;
    std::string rating;
    int element;
    float expected;
};

// Failures name the row rather than dumping its bytes.
void PrintTo(const DeratingCase& c, std::ostream* os) { *os << c.name; }

class Derating : public testing::TestWithParam<DeratingCase> { };

TEST_P(Derating, GivesTheAllowedVoltageOfOneCapacitor)
{
    const DeratingCase& c = GetParam();
    const auto volt = DeratedVoltage(c.rating, c.element);
    ASSERT_TRUE(volt.ok()) << volt.fault().message;
    EXPECT_EQ(volt.value(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, Derating,
    testing::Values(DeratingCase {"Ceramic", "1600", 1, 240}, DeratingCase {"FilmCbb1", "1600", 2, 400},
        DeratingCase {"FilmCbb2", "1600", 3, 640}, DeratingCase {"InductionCooker", "1200", 4, 960},
        DeratingCase {"HomeMadeUsesRating", "1600", 5, 1600}, DeratingCase {"RoundedToSingle", "0.1", 5, 0.1f},
        DeratingCase {"TrailingUnitIgnored", "1200V", 4, 960}, DeratingCase {"NoNumberIsZero", "耐压", 2, 0},
        // Derating brings a rating beyond single range back into it.
        DeratingCase {"DeratedIntoRange", "4E38", 4, static_cast<float>(4E38 * 0.8)},
        DeratingCase {"UnderflowIsZero", "1E-50", 5, 0}),
    [](const testing::TestParamInfo<DeratingCase>& info) { return std::string(info.param.name); });

TEST(Derating, RefusesRatingsBeyondSingleAndUnknownKinds)
{
    struct Row {
        const char* rating;
        int element;
        const char* field;
    };
    for (const Row& row : {Row {"3.5E38", 5, "电容耐压"}, Row {"1E400", 1, "电容耐压"}, Row {"-1E400", 4, "电容耐压"},
             Row {"1000", 0, "电容类型"}, Row {"1000", 6, "电容类型"}}) {
        const auto volt = DeratedVoltage(row.rating, row.element);
        ASSERT_FALSE(volt.ok()) << row.rating << " kind " << row.element;
        EXPECT_NE(volt.fault().message.find(row.field), std::string::npos) << volt.fault().message;
    }
}

struct BankCase {
    const char* name;
    std::string voltage; // Text4
    std::string current; // Text3
    std::string rating; // Text1 when the kind is chosen
    std::string capacitance; // Text2
    int element;
    BankTexts expected;
};

void PrintTo(const BankCase& c, std::ostream* os) { *os << c.name; }

class Bank : public testing::TestWithParam<BankCase> { };

TEST_P(Bank, DesignsTheBank)
{
    const BankCase& c = GetParam();
    const auto stdVolt = DeratedVoltage(c.rating, c.element);
    ASSERT_TRUE(stdVolt.ok());
    const auto bank = ComputeBank(c.voltage, c.current, c.capacitance, stdVolt.value());
    ASSERT_TRUE(bank.ok()) << bank.fault().message;
    EXPECT_EQ(bank.value().texts.deratedVoltage, c.expected.deratedVoltage);
    EXPECT_EQ(bank.value().texts.capacitance, c.expected.capacitance);
    EXPECT_EQ(bank.value().texts.voltage, c.expected.voltage);
    EXPECT_EQ(bank.value().texts.series, c.expected.series);
    EXPECT_EQ(bank.value().texts.parallel, c.expected.parallel);
}

INSTANTIATE_TEST_SUITE_P(Cases, Bank,
    testing::Values(
        BankCase {"Strings", "10000", "30", "1600", "100000", 2, {"400", "28647.8227654699", "10000", "25", "7"}},
        // 10000 / 960 is 10.4: eleven capacitors cover the supply, ten would not.
        BankCase {
            "SeriesRoundedUp", "10000", "30", "1200", "270000", 4, {"960", "28647.8227654699", "10000", "11", "1"}},
        // Fewer than one string: one string of as many as keep its capacitance.
        BankCase {"OneString", "10000", "30", "1200", "330000", 4, {"960", "28647.8227654699", "10000", "11", "1"}},
        // A supply below one capacitor's allowed voltage still needs one.
        BankCase {
            "SupplyBelowOneCapacitor", "500", "30", "1200", "1000", 4, {"960", "572956.455309395", "500", "1", "572"}},
        BankCase {"BlanksAndUnitsAroundNumbers", " 10000 ", "30mA", "1600", "100000pF", 2,
            {"400", "28647.8227654699", "10000", "25", "7"}},
        // Negative inputs are not refused; the counts follow the same rules.
        BankCase {"NegativeVoltagePassesThrough", "-10000", "30", "1600", "100000", 2,
            {"400", "-28647.8227654699", "-10000", "-4", "1"}}),
    [](const testing::TestParamInfo<BankCase>& info) { return std::string(info.param.name); });

struct BankFaultCase {
    const char* name;
    std::string voltage;
    std::string current;
    std::string capacitance;
    float stdVolt;
    std::vector<const char*> fields; // each named in the message
};

void PrintTo(const BankFaultCase& c, std::ostream* os) { *os << c.name; }

class BankFault : public testing::TestWithParam<BankFaultCase> { };

TEST_P(BankFault, NamesTheFieldToFix)
{
    const BankFaultCase& c = GetParam();
    const auto bank = ComputeBank(c.voltage, c.current, c.capacitance, c.stdVolt);
    ASSERT_FALSE(bank.ok());
    for (const char* field : c.fields)
        EXPECT_NE(bank.fault().message.find(field), std::string::npos) << bank.fault().message;
}

constexpr float kTiny = std::numeric_limits<float>::denorm_min();

INSTANTIATE_TEST_SUITE_P(Cases, BankFault,
    testing::Values(BankFaultCase {"EmptyVoltage", "", "30", "100000", 400, {"电源电压"}},
        BankFaultCase {"BlankVoltage", "  ", "30", "100000", 400, {"电源电压"}},
        BankFaultCase {"VoltageWithUnit", "10kV", "30", "100000", 400, {"电源电压"}},
        BankFaultCase {"VoltageBeyondDouble", "1E400", "30", "100000", 400, {"电源电压"}},
        BankFaultCase {"ZeroVoltage", "0", "30", "100000", 400, {"电源电压"}},
        BankFaultCase {"EmptyCurrent", "10000", "", "100000", 400, {"电源电流"}},
        BankFaultCase {"ZeroCurrentAndVoltage", "0", "0", "100000", 400, {"电源电流"}},
        BankFaultCase {"CurrentBeyondDouble", "10000", "1E400", "100000", 400, {"电源电流"}},
        BankFaultCase {"ImpedanceBeyondDouble", "1E300", "1E-300", "100000", 400, {"电源电压", "电源电流"}},
        BankFaultCase {"ImpedanceUnderflows", "1E-300", "1E300", "100000", 400, {"电源电压", "电源电流"}},
        BankFaultCase {"ReactanceBeyondDouble", "1E306", "1", "100000", 400, {"电源电压", "电源电流"}},
        BankFaultCase {"NoAllowedVoltage", "10000", "30", "100000", 0, {"电容耐压", "重新选择"}},
        BankFaultCase {
            "AllowedVoltageNotFinite", "10000", "30", "100000", std::numeric_limits<float>::infinity(), {"电容耐压"}},
        BankFaultCase {"SeriesBeyondDouble", "1E300", "30", "100000", kTiny, {"电源电压", "电容耐压"}},
        BankFaultCase {"ZeroCapacitance", "10000", "30", "0", 400, {"电容容量"}},
        BankFaultCase {"NoCapacitance", "10000", "30", "", 400, {"电容容量"}},
        BankFaultCase {"CapacitanceBeyondDouble", "10000", "30", "1E400", 400, {"电容容量"}},
        BankFaultCase {"StringsBeyondDouble", "10000", "30", "1E-305", 400, {"电容容量"}},
        BankFaultCase {"OneStringBeyondDouble", "1E300", "1E-5", "1E300", 400, {"电容容量"}}),
    [](const testing::TestParamInfo<BankFaultCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace coil

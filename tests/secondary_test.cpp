#include "design/steps/secondary.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace coil {
namespace {

struct SecondaryCase {
    const char* name;
    const char* dd;
    const char* nn;
    const char* hh;
    const char* ww;
    std::optional<int> wire; // the wire option clicked before, if any
    const char* text1; // empty: the calculation must fault
    const char* text3;
};

class SecondaryTest : public testing::TestWithParam<SecondaryCase> { };

TEST_P(SecondaryTest, GivesTheTextsOrAFault)
{
    const SecondaryCase& c = GetParam();
    SecondaryCoilVars vars;
    if (c.wire)
        ChooseWire(*c.wire, vars);
    const auto result = ComputeSecondaryCoil(c.dd, c.nn, c.hh, c.ww, vars);
    if (std::string(c.text1).empty()) {
        ASSERT_FALSE(result.ok());
        EXPECT_FALSE(result.fault().message.empty());
        return;
    }
    ASSERT_TRUE(result.ok()) << result.fault().message;
    EXPECT_EQ(result.value().inductance, c.text1);
    EXPECT_EQ(result.value().heightInches, c.text3);
}

const std::string kPrompt(kWirePrompt);

INSTANTIATE_TEST_SUITE_P(Cases, SecondaryTest,
    testing::Values(SecondaryCase {"Turns", "10", "1000", "", kPrompt.c_str(), 2, "27039.89", "12.55906"},
        SecondaryCase {"Height", "10", "", "50", kPrompt.c_str(), 2, "44367.86", "19.68504"},
        SecondaryCase {"CustomWire", "10", "1000", "", "0.3", 7, "28529.04", "11.81102"},
        SecondaryCase {"CustomWithoutAnyWire", "10", "1000", "", kPrompt.c_str(), 7, "218722.7", "0"},
        SecondaryCase {"EmptyDiameter", "", "100", "", kPrompt.c_str(), 4, "0", "1.425197"},
        SecondaryCase {"BlankTurnsTakesTurnsBranch", "10", " ", "50", kPrompt.c_str(), 2, "0", "0"},
        SecondaryCase {"TrailingUnits", "10cm", "1000匝", "", kPrompt.c_str(), 2, "27039.89", "12.55906"},
        SecondaryCase {"HeightWithoutWire", "10", "", "50", kPrompt.c_str(), std::nullopt, "", ""},
        SecondaryCase {"HeightWithZeroCustomWire", "10", "", "50", "0", 7, "", ""},
        SecondaryCase {"ZeroOverZero", "", "", "", kPrompt.c_str(), 2, "", ""},
        SecondaryCase {"DiameterBeyondSingle", "1E39", "10", "", kPrompt.c_str(), 2, "", ""},
        SecondaryCase {"DiameterBeyondDouble", "1E400", "10", "", kPrompt.c_str(), 2, "", ""},
        SecondaryCase {"TurnsBeyondSingle", "10", "1E39", "", kPrompt.c_str(), 2, "", ""}),
    [](const testing::TestParamInfo<SecondaryCase>& info) { return std::string(info.param.name); });

TEST(SecondaryTest, CustomWireGivesTheSameTwice)
{
    SecondaryCoilVars vars;
    ChooseWire(7, vars);
    const auto first = ComputeSecondaryCoil("10", "1000", "", "0.3", vars);
    const auto second = ComputeSecondaryCoil("10", "1000", "", "0.3", vars);
    ASSERT_TRUE(first.ok() && second.ok());
    EXPECT_EQ(first.value().inductance, "28529.04");
    EXPECT_EQ(second.value().inductance, first.value().inductance);
    EXPECT_EQ(second.value().heightInches, first.value().heightInches);
}

TEST(SecondaryTest, CustomChoiceWithoutTypingUsesThePreviousStandardWire)
{
    SecondaryCoilVars vars;
    ChooseWire(2, vars);
    ChooseWire(7, vars);
    const auto result = ComputeSecondaryCoil("10", "1000", "", std::string(kWirePrompt), vars);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value().inductance, "27039.89");
}

TEST(SecondaryTest, HeightGivenDerivesTheTurns)
{
    SecondaryCoilVars vars;
    ChooseWire(2, vars);
    ASSERT_TRUE(ComputeSecondaryCoil("10", "", "50", std::string(kWirePrompt), vars).ok());
    EXPECT_NEAR(vars.secTurns, 1567.4, 0.1);
}

} // namespace
} // namespace coil

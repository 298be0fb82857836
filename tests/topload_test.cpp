#include "design/steps/topload.h"

#include <gtest/gtest.h>

#include <string>

namespace coil {
namespace {

struct TopLoadCase {
    const char* name;
    std::string diameterText;
    std::string areaText;
    std::string currentResult;
    std::string expected;
    float diam5; // left in the window's variable
};

// Failures name the row rather than dumping its bytes.
void PrintTo(const TopLoadCase& c, std::ostream* os) { *os << c.name; }

class TopLoadResult : public testing::TestWithParam<TopLoadCase> { };

TEST_P(TopLoadResult, WritesTheCapacitanceOfTheSphere)
{
    const TopLoadCase& c = GetParam();
    TopLoadVars vars;
    const auto result = ComputeTopLoad(c.diameterText, c.areaText, c.currentResult, vars);
    ASSERT_TRUE(result.ok()) << result.fault().message;
    EXPECT_EQ(result.value(), c.expected);
    EXPECT_EQ(vars.diam5, c.diam5);
}

const std::string kDiameter(kDiameterPrompt);
const std::string kArea(kAreaPrompt);

INSTANTIATE_TEST_SUITE_P(Cases, TopLoadResult,
    testing::Values(TopLoadCase {"Sphere10", "10", kArea, "", "5.611111", 50},
        TopLoadCase {"Sphere30", "30", kArea, "", "16.83333", 150},
        // The diameter of the equal sphere passes through its 15-digit text
        // (5.64189588359775 and 29.9999981962439).
        TopLoadCase {"Area100", kDiameter, "100", "", "3.16573", static_cast<float>(5.64189588359775 * 5)},
        TopLoadCase {"Area2827", kDiameter, "2827.433", "", "16.83333", static_cast<float>(29.9999981962439 * 5)},
        TopLoadCase {"TrailingUnitIgnored", "30cm", kArea, "", "16.83333", 150},
        // Before any option both prompts are in place: both ways run on 0.
        TopLoadCase {"BothPrompts", kDiameter, kArea, "7", "0", 0},
        TopLoadCase {"SphereFieldClickedAndLeftEmpty", "", kArea, "7", "0", 0},
        // Typed behind the prompt without clicking: no longer the prompt, and
        // no leading number.
        TopLoadCase {"TypedBehindPrompt", "输入直径(cm)12", kArea, "", "0", 0},
        TopLoadCase {"NeitherFieldInUseKeepsResult", "10", "100", "5.611111", "5.611111", 0},
        TopLoadCase {"NegativeDiameterPassesThrough", "-10", kArea, "", "-5.611111", -50}),
    [](const testing::TestParamInfo<TopLoadCase>& info) { return std::string(info.param.name); });

TEST(SphereCapacitanceText, LeavesBothSinglesSet)
{
    TopLoadVars vars;
    const auto result = SphereCapacitanceText(10, vars);
    ASSERT_TRUE(result.ok());
    EXPECT_EQ(result.value(), "5.611111");
    EXPECT_EQ(vars.diam5, 50.0f);
    EXPECT_EQ(vars.topCap, static_cast<float>(50.0 * 1.01 / 9));
}

struct TopLoadFaultCase {
    const char* name;
    std::string diameterText;
    std::string areaText;
    const char* field; // named in the message
};

void PrintTo(const TopLoadFaultCase& c, std::ostream* os) { *os << c.name; }

class TopLoadFault : public testing::TestWithParam<TopLoadFaultCase> { };

TEST_P(TopLoadFault, NamesTheFieldAndLeavesTheVariables)
{
    const TopLoadFaultCase& c = GetParam();
    TopLoadVars vars {1, 2};
    const auto result = ComputeTopLoad(c.diameterText, c.areaText, "old", vars);
    ASSERT_FALSE(result.ok());
    EXPECT_NE(result.fault().message.find(c.field), std::string::npos) << result.fault().message;
    EXPECT_EQ(vars.diam5, 1);
    EXPECT_EQ(vars.topCap, 2);
}

INSTANTIATE_TEST_SUITE_P(Cases, TopLoadFault,
    testing::Values(TopLoadFaultCase {"NegativeArea", kDiameter, "-100", "表面积"},
        TopLoadFaultCase {"AreaBeyondDouble", kDiameter, "1E400", "表面积"},
        TopLoadFaultCase {"AreaGivesDiameterBeyondSingle", kDiameter, "1E80", "表面积"},
        TopLoadFaultCase {"DiameterBeyondSingle", "1E38", kArea, "直径"},
        TopLoadFaultCase {"DiameterBeyondDouble", "1E400", kArea, "直径"},
        TopLoadFaultCase {"NegativeDiameterBeyondDouble", "-1E400", kArea, "直径"}),
    [](const testing::TestParamInfo<TopLoadFaultCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace coil

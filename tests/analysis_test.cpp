// What a finished design will do, against the figures worked out here by hand
// from the texts the windows show (to six digits: the secondary's turns and
// height come from its single-precision window variables).
#include "design/analysis/analysis.h"
#include "design/run.h"
#include "tests/ordinary_design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <ostream>
#include <string>
#include <vector>

namespace coil {
namespace {

using test::DesignWith;

struct Expected {
    // What the design shows: the secondary's diameter, turns and height (cm),
    // L1 (uH), C1 and C2 (pF), the supply (V, mA), the bank's series count
    // and derated voltage; the drawing's accepted turns and inner and outer
    // diameter (cm), 0 turns when none was accepted.
    double d, n, h, l1, c1, c2, v, i, series, derated;
    double primaryTurns = 0, inner = 0, outer = 0;
};

struct AnalysisCase {
    const char* name;
    DesignInputs in;
    Expected x;
    std::vector<std::string> warningsSay; // each a part of one warning
    std::vector<std::string> warningsDoNotSay;
};

void PrintTo(const AnalysisCase& c, std::ostream* os) { *os << c.name; }

void ExpectNear(const std::optional<double>& figure, double expected, const char* what)
{
    ASSERT_TRUE(figure.has_value()) << what;
    EXPECT_NEAR(*figure, expected, std::fabs(expected) * 1e-6) << what;
}

double KHz(double uh, double pf) { return 1 / (2 * std::numbers::pi * std::sqrt(uh * 1e-6 * pf * 1e-12)) / 1e3; }

// Medhurst's measured self-capacitance over the diameter, H = C/D in pF/cm,
// for single-layer solenoids of height h and diameter D (Wireless Engineer
// 24, 1947, as tabulated by M. S. Rzeszotarski on the Tesla Coil Mailing
// List, 1996); the closed form stays within 8 % of it. And the worked value
// of a 10 cm coil 50 cm high: 5.63 + 0.8 + 2.7·√0.2 = 7.63748 pF.
TEST(Medhurst, SelfCapacitanceFollowsHisTable)
{
    const std::pair<double, double> table[] {{1.0, 0.46}, {1.5, 0.47}, {2.0, 0.50}, {2.5, 0.56}, {3.0, 0.61},
        {3.5, 0.67}, {4.0, 0.72}, {4.5, 0.77}, {5.0, 0.81}};
    for (const auto& [ratio, h] : table) {
        const double d = 20;
        EXPECT_NEAR(MedhurstSelfCapacitancePF(ratio * d, d) / d, h, 0.08 * h) << "h/D " << ratio;
    }
    EXPECT_NEAR(MedhurstSelfCapacitancePF(50, 10), 7.63748, 5e-6);
}

class Analysis : public testing::TestWithParam<AnalysisCase> { };

TEST_P(Analysis, FiguresAndWarnings)
{
    const AnalysisCase& c = GetParam();
    const Expected& x = c.x;
    const DesignResult r = RunDesign(c.in);
    ASSERT_FALSE(r.error) << r.error->message;
    ASSERT_TRUE(r.analysis);
    const DesignAnalysis& a = *r.analysis;

    // The self-capacitance itself is pinned against Medhurst's table below.
    ASSERT_TRUE(a.secondary.selfCapacitancePF);
    const double self = *a.secondary.selfCapacitancePF;
    ExpectNear(a.secondary.turns, x.n, "turns");
    ExpectNear(a.secondary.heightCm, x.h, "height");
    ExpectNear(a.secondary.aspectRatio, x.h / x.d, "aspect ratio");
    ExpectNear(a.secondary.wireLengthM, x.n * std::numbers::pi * x.d / 100, "secondary wire");
    ExpectNear(a.secondary.selfCapacitancePF, MedhurstSelfCapacitancePF(x.h, x.d), "self-capacitance");
    ExpectNear(a.resonance.frequencyKHz, KHz(x.l1, x.c1), "frequency");
    ExpectNear(a.resonance.frequencyWithSelfCapacitanceKHz, KHz(x.l1, x.c1 + self), "frequency with self");
    ExpectNear(a.resonance.l2WithSelfCapacitanceUH, x.l1 * (x.c1 + self) / x.c2, "L2 with self");
    ExpectNear(a.bank.peakVoltageV, std::sqrt(2.0) * x.v, "peak");
    ExpectNear(a.bank.ratedVoltageV, x.series * x.derated, "rated");
    ExpectNear(a.bank.bangEnergyJ, 0.5 * x.c2 * 1e-12 * 2 * x.v * x.v, "bang energy");
    ExpectNear(a.bank.supplyVA, x.v * x.i / 1000, "supply");
    ASSERT_EQ(a.primary.has_value(), x.primaryTurns > 0);
    if (a.primary)
        ExpectNear(
            a.primary->wireLengthM, std::numbers::pi * x.primaryTurns * (x.inner + x.outer) / 2 / 100, "primary wire");

    std::string all;
    for (const std::string& warning : a.warnings)
        all += warning + "\n";
    for (const std::string& part : c.warningsSay)
        EXPECT_NE(all.find(part), std::string::npos) << "missing \"" << part << "\" in\n" << all;
    for (const std::string& part : c.warningsDoNotSay)
        EXPECT_EQ(all.find(part), std::string::npos) << "unexpected \"" << part << "\" in\n" << all;
}

const std::string kAspect = "高径比";
const std::string kPeak = "峰值电压";
const std::string kOuter = "外径上限";

INSTANTIATE_TEST_SUITE_P(Designs, Analysis,
    testing::Values(
        // The worked check: 10 cm wound 50 cm high with the 0.27 mm wire (0.319
        // mm outside), a 30 cm sphere, 10 kV 30 mA, 1200 V 270000 pF kind 4.
        AnalysisCase {"Height", test::OrdinaryDesign(),
            {10, 500 / 0.319, 50, 44367.86, 16.83333, 28647.8227654699, 10000, 30, 11, 960, 10, 10, 50.0565859985352},
            {"额定耐压 10560 V", "峰值电压 14142 V", "需要串联 15 个", "外径 50.06 cm 超出了图纸给出的外径上限 35 cm"},
            {kAspect}},
        AnalysisCase {"Turns", DesignWith([](DesignInputs& in) {
                          in.turns = "1000";
                          in.height.clear();
                      }),
            {10, 1000, 31.9, 27039.89, 16.83333, 28647.8227654699, 10000, 30, 11, 960, 9, 10, 23.9877290534973},
            {kPeak, "外径 23.99 cm 超出了图纸给出的外径上限 22.33 cm"}, {kAspect}},
        AnalysisCase {"CustomWire", DesignWith([](DesignInputs& in) {
                          in.turns = "1000";
                          in.height.clear();
                          in.wire = 7;
                          in.wireDiameter = "0.3";
                      }),
            {10, 1000, 30, 28529.04, 16.83333, 28647.8227654699, 10000, 30, 11, 960, 9, 10, 29.8834035873413},
            {kPeak, "外径 29.88 cm 超出了图纸给出的外径上限 21 cm"}, {kAspect}},
        // A bank whose ratings cover the supply's peak, and a thin secondary.
        AnalysisCase {"BankCoversThePeak", DesignWith([](DesignInputs& in) {
                          in.secondaryDiameter = "5";
                          in.supplyVoltage = "2000";
                          in.supplyCurrent = "5";
                          in.capacitorRating = "3000";
                          in.capacitorKind = 5;
                      }),
            {5, 500 / 0.319, 50, 11569.61, 16.83333, 23873.1856378915, 2000, 5, 11, 3000, 6, 4.99999999999999,
                55.7297426605225},
            {"高径比 H/D 为 10", "线圈偏细长", "外径 55.73 cm"}, {kPeak}},
        // A squat secondary: nothing fits under its limit.
        AnalysisCase {"Squat", DesignWith([](DesignInputs& in) {
                          in.height = "5";
                          in.sphereDiameter = "200";
                          in.supplyCurrent = "10";
                      }),
            {10, 50 / 0.319, 5, 2545.313, 112.2222, 9549.27425515661, 10000, 10, 28, 960, 0, 0, 0},
            {"高径比 H/D 为 0.5", "线圈偏矮胖"}, {kPeak, kOuter}}),
    [](const testing::TestParamInfo<AnalysisCase>& info) { return std::string(info.param.name); });

// A figure that cannot be worked out is left out, and a warning says which
// and why; nothing shows an infinity or a NaN.
TEST(Analysis, MissingFiguresAreNamedWithTheirReason)
{
    // No top load chosen: C1 is 0 on the sheet.
    const DesignResult noTopLoad = RunDesign(DesignWith([](DesignInputs& in) { in.topLoadWay.reset(); }));
    ASSERT_TRUE(noTopLoad.analysis);
    EXPECT_FALSE(noTopLoad.analysis->resonance.frequencyKHz);
    EXPECT_FALSE(noTopLoad.analysis->resonance.l2WithSelfCapacitanceUH);
    EXPECT_FALSE(noTopLoad.analysis->primary);
    EXPECT_EQ(noTopLoad.analysis->warnings.front(),
        "无法计算谐振频率、计入自身电容后的谐振频率和计入自身电容后所需的初级电感 L2：参数表上的 C1 为 0 pF，应大于 "
        "0。");

    // A negative diameter, as step 1 calculated with it.
    const DesignResult negative = RunDesign(DesignWith([](DesignInputs& in) { in.secondaryDiameter = "-4"; }));
    ASSERT_TRUE(negative.analysis);
    const DesignAnalysis& a = *negative.analysis;
    EXPECT_FALSE(a.secondary.aspectRatio);
    EXPECT_FALSE(a.secondary.selfCapacitancePF);
    EXPECT_FALSE(a.resonance.frequencyWithSelfCapacitanceKHz);
    EXPECT_TRUE(a.resonance.frequencyKHz);
    ASSERT_GE(a.warnings.size(), 2u);
    EXPECT_EQ(a.warnings[0], "无法计算高径比 H/D、次级漆包线长度和次级自身电容：次级直径为 -4 cm，应大于 0。");
    EXPECT_EQ(a.warnings[1], "无法计算计入自身电容后的谐振频率和计入自身电容后所需的初级电感 L2：缺少次级自身电容。");
    const std::string text = AnalysisText(a);
    EXPECT_EQ(text.find("inf"), std::string::npos);
    EXPECT_EQ(text.find("nan"), std::string::npos);
}

// The secondary is analysed as its last calculation saw it: a diameter typed
// after step 1 changes nothing there until the step is calculated again, so
// its height never meets another calculation's diameter. The drawing reads
// the diameter when it is opened, and the primary's figures follow the
// drawing.
TEST(Analysis, TheSecondaryIsTakenAsItsLastCalculationSawIt)
{
    const auto analysed = [](bool calculateAgain) {
        DesignModel design;
        design.Load(test::OrdinaryDesign());
        EXPECT_FALSE(design.CalculateSecondary());
        design.Type(Field::SecondaryDiameter, "20");
        if (calculateAgain) {
            EXPECT_FALSE(design.CalculateSecondary());
        }
        EXPECT_FALSE(design.CalculateTopLoad());
        design.ConfirmBank();
        EXPECT_FALSE(design.ChooseKind(4));
        EXPECT_FALSE(design.GoOnToSheet());
        (void)design.OpenDrawing();
        EXPECT_EQ(design.drawing().innerDiameter, "内径 20cm");
        return AnalyseDesign(design);
    };
    const DesignAnalysis typedAfter = analysed(false);
    ASSERT_TRUE(typedAfter.secondary.aspectRatio && typedAfter.secondary.wireLengthM);
    EXPECT_NEAR(*typedAfter.secondary.aspectRatio, 50.0 / 10, 1e-6);
    EXPECT_NEAR(*typedAfter.secondary.wireLengthM, *typedAfter.secondary.turns * std::numbers::pi * 0.10, 1e-9);

    const DesignAnalysis calculatedAgain = analysed(true);
    ASSERT_TRUE(calculatedAgain.secondary.aspectRatio);
    EXPECT_NEAR(*calculatedAgain.secondary.aspectRatio, 50.0 / 20, 1e-6);
}

TEST(Analysis, TheReportGroupsTheFiguresWithTheirUnits)
{
    const DesignResult r = RunDesign(test::OrdinaryDesign());
    ASSERT_TRUE(r.analysis);
    const std::string text = AnalysisText(*r.analysis);
    for (const char* line : {"次级线圈\n", "  匝数：1567 匝\n", "  漆包线长度：492.4 m\n",
             "  自身电容（Medhurst）：7.637 pF\n", "  谐振频率：184.2 kHz\n", "  计入自身电容后的谐振频率：152.7 kHz\n",
             "  计入自身电容后所需的初级电感 L2：37.9 µH\n", "  电源峰值电压：14142 V\n", "  电容组额定耐压：10560 V\n",
             "  每次放电的能量：2.865 J\n", "  电源功率：300 VA\n", "  铜线长度（图纸上的匝数）：9.434 m\n", "注意\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line << " in\n" << text;
}

// The report's own labels and sentences write the microhenry as µH, and a
// coil built without a top load is not said to have one.
TEST(Analysis, TheReportSaysWhatWasBuilt)
{
    DesignInputs in = test::OrdinaryDesign();
    in.construction = ConstructionInputs {};
    const DesignResult loaded = RunDesign(in);
    ASSERT_TRUE(loaded.analysis && loaded.analysis->field);
    const std::string text = AnalysisText(*loaded.analysis);
    EXPECT_EQ(text.find("uH"), std::string::npos) << text;
    EXPECT_NE(text.find("µH"), std::string::npos) << text;
    EXPECT_NE(text.find("谐振频率（带顶端）"), std::string::npos) << text;

    in.construction->topLoad = FieldTopLoad::None;
    const DesignResult bare = RunDesign(in);
    const std::string bareText = AnalysisText(*bare.analysis);
    EXPECT_EQ(bareText.find("（带顶端）"), std::string::npos) << bareText;
    EXPECT_NE(bareText.find("谐振频率（裸次级）"), std::string::npos) << bareText;
    // The turns to wind have their copper beside the drawing's.
    EXPECT_NE(text.find("铜线长度（图纸上的匝数）：9.434 m"), std::string::npos) << text;
    EXPECT_NE(text.find("铜线长度（应绕的匝数）："), std::string::npos) << text;
}

} // namespace
} // namespace coil

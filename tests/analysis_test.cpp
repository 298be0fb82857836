// What a finished design will do, against the figures worked out here by hand
// from the texts the windows show (to six digits: the secondary's turns and
// height come from its single-precision window variables).
#include "design/analysis/analysis.h"
#include "design/report/analysis_lines.h"
#include "design/run.h"
#include "design/text/concat.h"
#include "design/text/numtext.h"
#include "tests/ordinary_design.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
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

// The figures the analysis must give, worked out apart from the code (the
// formulas by hand, to nine digits): the secondary's wire (m) and
// self-capacitance (pF), the resonance with C1 alone and with the
// self-capacitance too (kHz), the L2 that matches the latter (uH), the
// supply's peak and the bank's rating (V), the bang's energy (J), the
// supply's VA and the drawn primary's copper (m, 0 when none was drawn).
struct Pinned {
    double secondaryWire, self, frequency, frequencyWithSelf, l2WithSelf, peak, rated, bang, va, primaryWire;
};

struct AnalysisCase {
    const char* name;
    DesignInputs in;
    Expected x;
    Pinned pinned;
    std::vector<std::string> warningsSay; // each a part of one warning
    std::vector<std::string> warningsDoNotSay;
};

void PrintTo(const AnalysisCase& c, std::ostream* os) { *os << c.name; }

void ExpectNear(const std::optional<double>& figure, double expected, const char* what)
{
    ASSERT_TRUE(figure.has_value()) << what;
    EXPECT_NEAR(*figure, expected, std::fabs(expected) * 1e-6) << what;
}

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

    const Pinned& p = c.pinned;
    ExpectNear(a.secondary.turns, x.n, "turns");
    ExpectNear(a.secondary.heightCm, x.h, "height");
    ExpectNear(a.secondary.aspectRatio, x.h / x.d, "aspect ratio");
    ExpectNear(a.secondary.wireLengthM, p.secondaryWire, "secondary wire");
    ExpectNear(a.secondary.selfCapacitancePF, p.self, "self-capacitance");
    ExpectNear(a.resonance->frequencyHz, p.frequency * 1e3, "frequency");
    ExpectNear(a.resonance->frequencyWithSelfCapacitanceHz, p.frequencyWithSelf * 1e3, "frequency with self");
    ExpectNear(a.resonance->l2WithSelfCapacitanceUH, p.l2WithSelf, "L2 with self");
    ExpectNear(a.bank->peakVoltageV, p.peak, "peak");
    ExpectNear(a.bank->ratedVoltageV, p.rated, "rated");
    ExpectNear(a.bank->bangEnergyJ, p.bang, "bang energy");
    ExpectNear(a.bank->supplyVA, p.va, "supply");
    ASSERT_EQ(a.primary.has_value(), x.primaryTurns > 0);
    if (a.primary)
        ExpectNear(a.primary->wireLengthM, p.primaryWire, "primary wire");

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
            {492.412642, 7.63747671, 184.16236, 152.743152, 37.8987728, 14142.1356, 10560, 2.86478228, 300, 9.43366647},
            {"额定耐压 10560 V", "峰值电压 14142 V", "需要串联 15 个", "外径 50.06 cm 超出了图纸给出的外径上限 35 cm"},
            {kAspect}},
        AnalysisCase {"Turns", DesignWith([](DesignInputs& in) {
                          in.turns = "1000";
                          in.height.clear();
                      }),
            {10, 1000, 31.9, 27039.89, 16.83333, 28647.8227654699, 10000, 30, 11, 960, 9, 10, 23.9877290534973},
            {314.159265, 5.90364978, 235.902559, 202.979082, 21.4608083, 14142.1356, 10560, 2.86478228, 300, 4.804902},
            {kPeak, "外径 23.99 cm 超出了图纸给出的外径上限 22.33 cm"}, {kAspect}},
        AnalysisCase {"CustomWire", DesignWith([](DesignInputs& in) {
                          in.turns = "1000";
                          in.height.clear();
                          in.wire = 7;
                          in.wireDiameter = "0.3";
                      }),
            {10, 1000, 30, 28529.04, 16.83333, 28647.8227654699, 10000, 30, 11, 960, 9, 10, 29.8834035873413},
            {314.159265, 5.73684573, 229.663265, 198.33944, 22.4765928, 14142.1356, 10560, 2.86478228, 300, 5.63838335},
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
            {246.206321, 6.45690748, 360.641544, 306.601174, 11.2870971, 2828.42712, 33000, 0.0954927426, 10,
                5.7236434},
            {"高径比 H/D 为 10", "线圈偏细长", "外径 55.73 cm"}, {kPeak}},
        // A squat secondary: nothing fits under its limit.
        AnalysisCase {"Squat", DesignWith([](DesignInputs& in) {
                          in.height = "5";
                          in.sphereDiameter = "200";
                          in.supplyCurrent = "10";
                      }),
            {10, 50 / 0.319, 5, 2545.313, 112.2222, 9549.27425515661, 10000, 10, 28, 960, 0, 0, 0},
            {49.2412642, 5.18137662, 297.790024, 291.144688, 31.2933572, 14142.1356, 26880, 0.954927426, 100, 0},
            {"高径比 H/D 为 0.5", "线圈偏矮胖"}, {kPeak, kOuter}}),
    [](const testing::TestParamInfo<AnalysisCase>& info) { return std::string(info.param.name); });

// A figure that cannot be worked out is left out, and a warning says which
// and why; nothing shows an infinity or a NaN.
TEST(Analysis, MissingFiguresAreNamedWithTheirReason)
{
    // No top load chosen: C1 is 0 on the sheet.
    const DesignResult noTopLoad = RunDesign(DesignWith([](DesignInputs& in) { in.topLoadWay.reset(); }));
    ASSERT_TRUE(noTopLoad.analysis);
    EXPECT_FALSE(noTopLoad.analysis->resonance->frequencyHz);
    EXPECT_FALSE(noTopLoad.analysis->resonance->l2WithSelfCapacitanceUH);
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
    EXPECT_FALSE(a.resonance->frequencyWithSelfCapacitanceHz);
    EXPECT_TRUE(a.resonance->frequencyHz);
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
        design.Type(InputField::SecondaryDiameter, "20");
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
    // The 10 cm the step calculated with, as in the worked case: 1567.4 turns
    // of 0.314 m each.
    EXPECT_NEAR(*typedAfter.secondary.wireLengthM, 492.412642, 492.412642 * 1e-6);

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

    in.construction->topLoad = TopLoadShape::None;
    const DesignResult bare = RunDesign(in);
    const std::string bareText = AnalysisText(*bare.analysis);
    EXPECT_EQ(bareText.find("（带顶端）"), std::string::npos) << bareText;
    EXPECT_NE(bareText.find("谐振频率（裸次级）"), std::string::npos) << bareText;
    // The turns to wind have their copper beside the drawing's.
    EXPECT_NE(text.find("铜线长度（图纸上的匝数）：9.434 m"), std::string::npos) << text;
    EXPECT_NE(text.find("铜线长度（应绕的匝数）："), std::string::npos) << text;
}

// A design stopped after each step, the field model's defaults asked for.
enum class Done { Secondary, TopLoad, Bank, DrawingWithoutSpiral, Drawing };

struct PartialCase {
    const char* name;
    DesignInputs in;
    Done done;
    bool resonance, bank, primary, field, tap;
    std::vector<std::string> warningsSay; // each a part of one warning (the analysis's or the field's)
    std::vector<std::string> warningsDoNotSay;
};

void PrintTo(const PartialCase& c, std::ostream* os) { *os << c.name; }

// Walks the steps as the windows do, as far as `done`.
DesignModel Walked(const DesignInputs& in, Done done)
{
    DesignModel design;
    design.Load(in);
    EXPECT_FALSE(design.CalculateSecondary());
    if (done == Done::Secondary)
        return design;
    EXPECT_FALSE(design.CalculateTopLoad());
    if (done == Done::TopLoad)
        return design;
    design.ConfirmBank();
    EXPECT_FALSE(design.ChooseKind(*in.capacitorKind));
    EXPECT_FALSE(design.GoOnToSheet());
    if (done == Done::Bank)
        return design;
    const std::optional<DesignError> error = OpenDrawingAdvised(design);
    EXPECT_EQ(error.has_value(), done == Done::DrawingWithoutSpiral);
    return design;
}

// The ordinary design with a 3 cm sphere and a 1 kV 100 mA supply: its L2
// of 0.078 uH is below any flat spiral's around a 10 cm opening.
DesignInputs NoSpiral()
{
    return DesignWith([](DesignInputs& in) {
        in.sphereDiameter = "3";
        in.supplyVoltage = "1000";
        in.supplyCurrent = "100";
    });
}

class PartialAnalysis : public testing::TestWithParam<PartialCase> { };

TEST_P(PartialAnalysis, GivesTheGroupsOfTheStepsDone)
{
    const PartialCase& c = GetParam();
    const DesignModel design = Walked(c.in, c.done);
    EXPECT_EQ(AnalysisAvailable(design), c.done != Done::Secondary);
    const DesignAnalysis a = AnalyseDesign(design, ReadConstruction(ConstructionInputs {}).value());
    EXPECT_TRUE(a.secondary.turns && a.secondary.selfCapacitancePF);
    EXPECT_EQ(a.resonance.has_value(), c.resonance);
    if (a.resonance) {
        EXPECT_TRUE(a.resonance->frequencyHz && a.resonance->bareFrequencyHz);
    }
    EXPECT_EQ(a.bank.has_value(), c.bank);
    EXPECT_EQ(a.primary.has_value(), c.primary);
    ASSERT_EQ(a.field.has_value(), c.field);
    if (a.field) {
        EXPECT_TRUE(a.field->frequencyHz);
        EXPECT_EQ(a.field->l2TunedH.has_value(), c.bank);
        EXPECT_EQ(a.field->tapTurns.has_value(), c.tap);
        EXPECT_EQ(a.field->coupling.has_value(), c.tap);
    }
    // A design whose drawing is open is whole; any other says in one line
    // what is missing, first in its report.
    const bool open = c.done == Done::Drawing || c.done == Done::DrawingWithoutSpiral;
    EXPECT_EQ(a.missing.empty(), open);
    if (!open) {
        EXPECT_EQ(AnalysisReport(a).front().label, a.missing);
    }

    std::vector<std::string> warnings = a.warnings;
    if (a.field)
        warnings.insert(warnings.end(), a.field->warnings.begin(), a.field->warnings.end());
    const auto said = [&warnings](const std::string& part) {
        for (const std::string& w : warnings)
            if (w.find(part) != std::string::npos)
                return true;
        return false;
    };
    for (const std::string& part : c.warningsSay)
        EXPECT_TRUE(said(part)) << part << "\n" << testing::PrintToString(warnings);
    for (const std::string& part : c.warningsDoNotSay)
        EXPECT_FALSE(said(part)) << part;
}

INSTANTIATE_TEST_SUITE_P(Steps, PartialAnalysis,
    testing::Values(
        PartialCase {"AfterTheSecondary", test::OrdinaryDesign(), Done::Secondary, false, false, false, false, false,
            {"第二步还没有算出顶端电容 C1，所以还没有谐振频率。", "第三步还没有算出电容组，",
                "还没有打开图纸，所以还没有初级蚊香的数值。"},
            {}},
        PartialCase {"AfterTheTopLoad", test::OrdinaryDesign(), Done::TopLoad, true, false, false, true, false,
            {"无法计算计入自身电容后所需的初级电感 L2：第三步还没有算出电容组容量 C2。",
                "第三步还没有算出电容组，所以还没有电容组的数值。",
                "第三步还没有算出电容组容量 C2，所以没有初级需要的电感，也没有抽头位置和耦合系数。"},
            {"还没有谐振频率"}},
        PartialCase {"AfterTheBank", test::OrdinaryDesign(), Done::Bank, true, true, false, true, false,
            {"还没有打开图纸，所以还没有初级蚊香的数值。",
                "还没有打开图纸（初级蚊香），所以没有抽头位置，也没有耦合系数。"},
            {"第三步还没有"}},
        PartialCase {"DrawingWithoutSpiral", NoSpiral(), Done::DrawingWithoutSpiral, true, true, false, true, false,
            {"图纸没有找到合适的蚊香，所以没有初级蚊香的数值（原因见图纸下方的说明）。",
                "图纸没有找到合适的蚊香，所以没有抽头位置，也没有耦合系数。"},
            {"还没有"}},
        PartialCase {"Finished", test::OrdinaryDesign(), Done::Drawing, true, true, true, true, true, {},
            {"还没有", "图纸没有找到合适的蚊香"}}),
    [](const testing::TestParamInfo<PartialCase>& info) { return std::string(info.param.name); });

// The drawing that finds no spiral keeps its message and adds the field
// model's resonance and the bank that would tune it, worked out by hand:
// two turns of a 10 cm opening have a real root from 44·4·(10/2.54)/900 =
// 0.7699 uH; ten turns under the 35 cm limit at the widest gap,
// p = 0.03937 + (13.78 − 3.937)/10 in, give 29.66 uH; C2 = 1/(ω²·L).
// While the user types through texts that are not yet a number, the figures
// of the last usable construction and operation stay, the same as that
// design's own, under a line that says whose they are: the defaults' when
// the design never had a usable one of its own.
struct EditCase {
    const char* name;
    DesignInputs in; // run to the drawing
    std::function<void(DesignModel&)> edit; // then edited in the analysis
    std::function<void(DesignModel&)> standingIn; // the same design, edited to what stands in
    StandIn construction;
    StandIn operation;
    std::string note;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.name; }

OperationInputs OperationWith(const std::function<void(OperationInputs&)>& change)
{
    OperationInputs op;
    change(op);
    return op;
}

class AnalysisAsEdited : public testing::TestWithParam<EditCase> { };

TEST_P(AnalysisAsEdited, KeepsTheLastUsableFiguresAndSaysWhose)
{
    const EditCase& c = GetParam();
    DesignResult edited = RunDesign(c.in);
    c.edit(edited.design);
    const DesignAnalysis analysis = AnalyseAsEdited(edited.design);
    EXPECT_EQ(analysis.constructionStandIn, c.construction);
    EXPECT_EQ(analysis.operationStandIn, c.operation);
    EXPECT_EQ(StandInNote(analysis), c.note);

    DesignResult standingIn = RunDesign(c.in);
    c.standingIn(standingIn.design);
    ASSERT_TRUE(standingIn.design.constructionUsable());
    ASSERT_TRUE(standingIn.design.operationUsable());
    const DesignAnalysis own = AnalyseAsEdited(standingIn.design);
    ASSERT_TRUE(own.field);
    ASSERT_TRUE(own.operation && own.operation->bang);
    EXPECT_EQ(AnalysisText(analysis), AnalysisText(own));
    EXPECT_EQ(analysis.operation->bang->secondaryPeakVoltageV, own.operation->bang->secondaryPeakVoltageV);
}

const DesignInputs kRunning = DesignWith([](DesignInputs& in) { in.operation = OperationInputs {}; });
const auto kUntouched = [](DesignModel&) {};
const auto kGapOf10 = [](DesignModel& d) { d.Type(ConstructionInput::TopLoadGap, "10"); };
const auto kMainsOf60
    = [](DesignModel& d) { d.SetOperation(OperationWith([](auto& op) { op.mainsFrequency = "60"; })); };
constexpr std::string_view kUnchanged = "改好之前，它们不随输入改变。";

INSTANTIATE_TEST_SUITE_P(Edits, AnalysisAsEdited,
    testing::Values(EditCase {"EverythingUsable", kRunning, kGapOf10, kGapOf10, StandIn::None, StandIn::None, ""},
        EditCase {"AConstructionValueTypedThrough", kRunning,
            [](DesignModel& d) {
                d.Type(ConstructionInput::TopLoadGap, "10");
                d.Type(ConstructionInput::BaseHeight, "");
                d.Type(ConstructionInput::BaseHeight, "-");
            },
            kGapOf10, StandIn::LastUsable, StandIn::None,
            Concat("以下是上一次有效结构的结果：上面的实际结构", kUnchanged)},
        EditCase {"TheDefaultConstructionBroken", kRunning,
            [](DesignModel& d) { d.Type(ConstructionInput::BaseHeight, "abc"); }, kUntouched, StandIn::Defaults,
            StandIn::None, Concat("以下是默认结构的结果：上面的实际结构", kUnchanged)},
        EditCase {"AnOperationValueTypedThrough", kRunning,
            [](DesignModel& d) {
                d.SetOperation(OperationWith([](auto& op) { op.mainsFrequency = "60"; }));
                d.SetOperation(OperationWith([](auto& op) {
                    op.mainsFrequency = "60";
                    op.gapSpacing = "0.";
                }));
            },
            kMainsOf60, StandIn::None, StandIn::LastUsable,
            Concat("以下的运行情况按上一次有效的运行方式计算：上面的运行方式", kUnchanged)},
        EditCase {"TheDefaultOperationBroken", kRunning,
            [](DesignModel& d) { d.SetOperation(OperationWith([](auto& op) { op.gapSpacing = "0"; })); }, kUntouched,
            StandIn::None, StandIn::Defaults, Concat("以下的运行情况按默认的运行方式计算：上面的运行方式", kUnchanged)},
        EditCase {"BothTypedThrough", kRunning,
            [](DesignModel& d) {
                d.Type(ConstructionInput::TopLoadGap, "10");
                d.SetOperation(OperationWith([](auto& op) { op.mainsFrequency = "60"; }));
                d.Type(ConstructionInput::TopLoadGap, "");
                d.SetOperation(OperationWith([](auto& op) { op.mainsFrequency = ""; }));
            },
            [](DesignModel& d) {
                kGapOf10(d);
                kMainsOf60(d);
            },
            StandIn::LastUsable, StandIn::LastUsable,
            Concat("以下是上一次有效结构的结果，运行情况按上一次有效的运行方式计算：上面的实际结构和运行方式",
                kUnchanged)},
        // A design opened with values that cannot be used never had a usable
        // construction or operation of its own: the defaults stand in.
        EditCase {"ReopenedWithValuesThatCannotBeUsed", DesignWith([](DesignInputs& in) {
                      ConstructionInputs built;
                      built.baseHeight = "abc";
                      built.topLoadGap = "10";
                      in.construction = built;
                      in.operation = OperationWith([](auto& op) {
                          op.mainsFrequency = "60";
                          op.staticGaps = "0";
                      });
                  }),
            kUntouched,
            [](DesignModel& d) {
                d.Type(ConstructionInput::BaseHeight, "50");
                d.Type(ConstructionInput::TopLoadGap, "0");
                d.SetOperation(OperationInputs {});
            },
            StandIn::Defaults, StandIn::Defaults,
            Concat("以下是默认结构的结果，运行情况按默认的运行方式计算：上面的实际结构和运行方式", kUnchanged)}),
    [](const testing::TestParamInfo<EditCase>& info) { return std::string(info.param.name); });

// Before the bank is computed there are no running figures, so none stand in
// for an operation that cannot be used, and nothing says so.
TEST(AnalysisAsEdited, NothingStandsInForFiguresThatAreNotThere)
{
    DesignResult r = RunDesign(DesignWith([](DesignInputs& in) {
        in.supplyVoltage = "";
        in.operation = OperationWith([](auto& op) { op.gapSpacing = "0"; });
    }));
    ASSERT_TRUE(r.error);
    ASSERT_FALSE(r.design.operationUsable());
    const DesignAnalysis analysis = AnalyseAsEdited(r.design);
    EXPECT_FALSE(analysis.operation);
    EXPECT_EQ(analysis.operationStandIn, StandIn::None);
    EXPECT_EQ(StandInNote(analysis), "");
}

TEST(PartialAnalysis, ADrawingWithoutSpiralSaysWhichBankWouldTuneTheCoil)
{
    DesignModel plain;
    plain.Load(NoSpiral());
    ASSERT_FALSE(plain.CalculateSecondary());
    ASSERT_FALSE(plain.CalculateTopLoad());
    plain.ConfirmBank();
    ASSERT_FALSE(plain.ChooseKind(4));
    ASSERT_FALSE(plain.GoOnToSheet());
    const std::optional<DesignError> own = plain.OpenDrawing();
    ASSERT_TRUE(own);

    const DesignModel design = Walked(NoSpiral(), Done::DrawingWithoutSpiral);
    const std::string& message = design.drawing().message;
    ASSERT_EQ(message.rfind(plain.drawing().message, 0), 0u) << "the drawing's own text comes first, unchanged";
    const std::string added = message.substr(plain.drawing().message.size());
    const std::optional<std::string> advice = RetuningAdvice(design);
    ASSERT_TRUE(advice);
    EXPECT_EQ(added, "\r\n-\r\n" + *advice);

    // The reach worked out by hand: two turns first have a real spiral at
    // L = 44·4·Di/900 = 0.7699 uH (Di = 10/2.54 in), and ten turns filling
    // the 35 cm limit give 29.66 uH; at the field model's 282.1 kHz these
    // tune with 1/(ω²L) = 413430 pF and 10730 pF.
    EXPECT_EQ(*advice,
        "按场模型，这个线圈照设计分析中的实际结构装好后，谐振频率约为 282.1 kHz；在图纸的限度内（内径 10 cm，外径上限 "
        "35 cm，1 到 10 匝），蚊香的电感最小约 0.7699 uH（2 匝），与它谐振的电容组容量 C2 约为 413430 pF（现在是 "
        "954927 pF）；C2 更小时蚊香要绕更多匝，电感最大约 29.66 uH（10 匝）时 C2 约为 10730 pF。");
    const FieldFigures field = AnalyseField(design, ReadConstruction(ConstructionInputs {}).value());
    EXPECT_EQ(ReadingOf(*field.frequencyHz / 1e3, "kHz"), "282.1 kHz");

    // A drawing that found its spiral has nothing to add.
    EXPECT_FALSE(RetuningAdvice(Walked(test::OrdinaryDesign(), Done::Drawing)));
}

} // namespace
} // namespace coil

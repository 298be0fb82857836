// The printed sheet's content without any layout: the sections and what they
// say, the readings beside long numbers, and the plan and texts of the
// support strips' template.
#include "design/format/design_json.h"
#include "design/report/report.h"
#include "design/run.h"
#include "design/text/numtext.h"
#include "tests/ordinary_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace coil {
namespace {

using test::DesignWith;
using test::OrdinaryDesign;
using Kind = ReportSection::Kind;

DesignReport ReportFor(const DesignInputs& in)
{
    const DesignResult r = RunDesign(in);
    return ReportOf(r.design, AnalyseDesign(r.design));
}

std::vector<std::string> Headings(const DesignReport& report)
{
    std::vector<std::string> headings;
    for (const ReportSection& section : report.sections)
        headings.push_back(section.heading);
    return headings;
}

const ReportSection* Find(const DesignReport& report, std::string_view heading)
{
    for (const ReportSection& section : report.sections)
        if (section.heading.starts_with(heading))
            return &section;
    return nullptr;
}

// Every item of every group of a section, one after another.
std::vector<std::string> Items(const ReportSection& section)
{
    std::vector<std::string> items;
    for (const ReportGroup& group : section.groups)
        for (const ReportRow& row : group.rows)
            items.insert(items.end(), row.items.begin(), row.items.end());
    return items;
}

bool Has(const std::vector<std::string>& items, std::string_view item)
{
    return std::find(items.begin(), items.end(), item) != items.end();
}

TEST(Readings, LongNumbersGetTheirReadingBeside)
{
    struct Row {
        const char* text;
        const char* withReading;
    };
    for (const Row& row : {
             Row {"外径 50.0565859985352cm", "外径 50.0565859985352cm（约 50.06 cm）"},
             Row {"匝数[ 1]匝间距[ 3955.67482910156cm]", "匝数[ 1]匝间距[ 3955.67482910156cm]（约 3956 cm）"},
             Row {"匝间距 .719594294428825cm", "匝间距 .719594294428825cm（约 0.7196 cm）"},
             Row {"匝间距-10.1000000286102cm", "匝间距-10.1000000286102cm（约 -10.1 cm）"},
             // Short numbers read well as they stand, and so do names.
             Row {"内径 10cm", "内径 10cm"},
             Row {"L1 16.8", "L1 16.8"},
             Row {"C2 28647.8227654699", "C2 28647.8227654699（约 28648）"},
             Row {"3.73123934263407E-05 和 1.23456789 uH",
                 "3.73123934263407E-05 和 1.23456789 uH（约 3.731e-05、1.235）"},
             Row {"1e400", "1e400"},
             Row {"", ""},
         })
        EXPECT_EQ(WithReading(row.text), row.withReading) << row.text;
}

TEST(Readings, AFigureCarriesItsUnitAndItsReading)
{
    EXPECT_EQ(FigureText("L2", "26.070352183064", "µH"), "L2 26.070352183064 µH（约 26.07 µH）");
    EXPECT_EQ(FigureText("串联个数", "11", ""), "串联个数 11");
    EXPECT_EQ(FigureText("C1", "", "pF"), "C1 （空）");
    EXPECT_EQ(PageOfPages(2, 6), "第 2 页，共 6 页");
}

TEST(Report, AFinishedDesignInItsSections)
{
    const DesignReport report = ReportFor(OrdinaryDesign());
    EXPECT_EQ(Headings(report),
        (std::vector<std::string> {
            "各步的输入与结果", "设计图纸", "各匝数算出的匝间距（图纸下方的列表）", "电容组", "结束语", "设计分析",
            "详细数值"}));
    const std::vector<std::string> steps = Items(*Find(report, "各步的输入与结果"));
    for (const char* item :
        {"次级直径 10 cm", "绕线高度 50 cm", "漆包线 标称0.27mm", "估计电感量 L1 44367.86 µH（约 44368 µH）",
            "绕线高度 19.68504 英寸（约 19.69 英寸）", "金属球体，直径 30 cm", "顶端电容 C1 16.83333 pF（约 16.83 pF）",
            "电容类型 突波吸收/电磁炉谐振线圈上用的有机薄膜电容（TC主流电容首选）",
            "电容组容量 C2 28647.8227654699 pF（约 28648 pF）", "L2 26.070352183064 µH（约 26.07 µH）",
            "外径上限（绕线高度的 0.7 倍）：外径 35.0000002670288cm（约 35 cm）", "匝数 10",
            "图纸上的 L1、C1、L2、C2 与参数表相同"})
        EXPECT_TRUE(Has(steps, item)) << item;

    const ReportSection& candidates = *Find(report, "各匝数");
    EXPECT_EQ(candidates.kind, Kind::Columns);
    ASSERT_EQ(candidates.paragraphs.size(), 10u);
    EXPECT_EQ(candidates.paragraphs.front(), "匝数[ 1]匝间距[ 3955.67482910156cm]（约 3956 cm）");

    EXPECT_EQ(Find(report, "电容组")->paragraphs,
        std::vector<std::string> {
            "电容组：串联 11 个 × 并联 1 组，共 11 个；电容类型："
            "突波吸收/电磁炉谐振线圈上用的有机薄膜电容（TC主流电容首选），每个 1200 V、270000 pF"});
    const ReportSection& closing = *Find(report, "结束语");
    ASSERT_EQ(closing.paragraphs.size(), 4u);
    EXPECT_EQ(closing.paragraphs[1], "你需要一个串联11次，并联1次的电容组，电容种类及容量就是你在第三部所选的那个。");
    EXPECT_FALSE(closing.warning);

    // The analysis leads with what to build, in the order it is built; every
    // figure follows in detail.
    const ReportSection& analysis = *Find(report, "设计分析");
    ASSERT_FALSE(analysis.groups.empty());
    EXPECT_EQ(analysis.groups.front().name, "1 绕次级线圈");
    // Without the field figures the card's resonance is the wizard's
    // estimate, said so.
    EXPECT_TRUE(Has(Items(analysis), "谐振频率（估计）：184.2 kHz（向导的估计，没有场模型的结果）"));
    EXPECT_EQ(analysis.groups.back().name, "注意");
    const ReportSection& details = *Find(report, "详细数值");
    EXPECT_EQ(details.groups.front().name, "次级线圈");
    EXPECT_TRUE(Has(Items(details), "谐振频率：184.2 kHz"));

    EXPECT_EQ(report.dimensions.outer, "外径 50.0565859985352cm");
    EXPECT_EQ(report.dimensions.wire, "线径1mm漆包线");
    ASSERT_TRUE(report.strip);
    EXPECT_EQ(report.strip->pieces.size(), 1u);
    EXPECT_TRUE(report.templateLeftOut.empty());
}

// As built, the spiral's strip runs on to the turns to wind and marks the
// tap that the field model finds.
TEST(Report, TheTemplateMarksTheTapAndTheTurnsToWind)
{
    const DesignResult r = RunDesign(OrdinaryDesign());
    const DesignAnalysis analysis = AnalyseAsBuilt(r.design);
    ASSERT_TRUE(analysis.field && analysis.field->tapTurns && analysis.field->turnsToWind);
    const DesignReport report = ReportOf(r.design, analysis);
    ASSERT_TRUE(report.strip);
    const StripPlan& plan = *report.strip;
    EXPECT_EQ(plan.drawnTurns, 10);
    EXPECT_EQ(plan.turns, static_cast<int>(*analysis.field->turnsToWind));
    EXPECT_EQ(plan.tapTurns, analysis.field->tapTurns);
    const StripPageTexts page = StripPage(plan, 0, 2, report.dimensions);
    ASSERT_TRUE(page.tap);
    EXPECT_EQ(page.tap->turn, "抽头 " + ReadingOf(*plan.tapTurns) + " 匝");
    EXPECT_DOUBLE_EQ(page.tap->radiusMm, plan.RadiusAtMm(*plan.tapTurns));
    EXPECT_EQ(std::count_if(page.marks.begin(), page.marks.end(), [](const auto& m) { return m.extra; }),
        plan.turns - plan.drawnTurns);
    ASSERT_EQ(page.legend.size(), 3u);
    EXPECT_TRUE(
        Has(Items(*Find(report, "详细数值")), "耦合系数 k（绕到抽头的匝）：" + ReadingOf(*analysis.field->coupling)));
}

// A design that says how it runs prints the running figures among the
// analysis and, as plots after it, the bank charging with the gap's
// firings marked, the bang and the voltage along the winding; one that does
// not has none of them.
TEST(Report, TheRunningCoilAsFiguresAndPlots)
{
    EXPECT_EQ(Find(ReportFor(OrdinaryDesign()), kRunningPlotsTitle), nullptr);

    // Three 0.5 mm gaps fire on every half cycle.
    const DesignResult r = RunDesign(DesignWith([](DesignInputs& in) {
        OperationInputs& op = in.operation.emplace();
        op.staticGaps = "3";
        op.gapSpacing = "0.5";
    }));
    const DesignAnalysis analysis = AnalyseAsBuilt(r.design);
    ASSERT_TRUE(
        analysis.operation && analysis.operation->bang && analysis.operation->winding && analysis.operation->charging);
    const DesignReport report = ReportOf(r.design, analysis);
    const std::vector<std::string> items = Items(*Find(report, "详细数值"));
    EXPECT_TRUE(Has(
        items, "火花隙按所设的击穿电压（各间隙之和）：" + ReadingOf(analysis.operation->gap->breakdownVoltageV, "V")));
    const ReportSection* plots = Find(report, kRunningPlotsTitle);
    ASSERT_NE(plots, nullptr);
    EXPECT_EQ(plots->kind, Kind::Plots);
    ASSERT_EQ(plots->plots.size(), 3u);
    // Three mains cycles of 20 ms, a mark at each firing: at least two a
    // cycle.
    const BangPlot& charging = plots->plots[0];
    EXPECT_NEAR(charging.xMax, 60, 1e-9);
    EXPECT_GE(charging.notches.size(), 6u);
    for (const PlotTick& firing : charging.notches)
        EXPECT_TRUE(firing.value >= 0 && firing.value <= 60) << firing.value;
    EXPECT_EQ(plots->plots[1].panels.size(), 2u);
    EXPECT_EQ(plots->plots[1].notches.size(), analysis.operation->bang->notches.size());
    // The winding's trace from the grounded end to the top at the bang's peak.
    const PlotPanel& winding = plots->plots[2].panels.at(0);
    EXPECT_EQ(winding.trace.front().y, 0);
    EXPECT_DOUBLE_EQ(winding.trace.back().y, analysis.operation->bang->secondaryPeakVoltageV / 1000);
    EXPECT_DOUBLE_EQ(winding.trace.back().x, analysis.operation->winding->windingHeightCm);
    EXPECT_EQ(winding.yMin, 0);
}

// A construction value the analysis cannot use: the sheet's analysis says
// which and why by its meaning, as the dialog labels it; the command line's
// result names it by its key.
TEST(Report, AnUnusableConstructionValueIsNamedInWords)
{
    DesignInputs in = OrdinaryDesign();
    in.construction.emplace().primaryConductorDiameter = "25";
    const DesignResult r = RunDesign(in);
    const DesignAnalysis analysis = AnalyseAsBuilt(r.design);
    ASSERT_TRUE(analysis.unusableConstruction);
    EXPECT_EQ(analysis.unusableConstruction->input, ConstructionInput::PrimaryConductorDiameter);
    const std::vector<std::string> items = Items(*Find(ReportOf(r.design, analysis), "设计分析"));
    const auto said = std::find_if(items.begin(), items.end(),
        [](const std::string& item) { return item.find("应不大于图纸上蚊香的节距") != std::string::npos; });
    ASSERT_NE(said, items.end());
    EXPECT_NE(said->find("初级导线（铜管）的直径(mm)应不大于图纸上蚊香的节距 20.03 mm"), std::string::npos) << *said;
    for (const std::string& item : items)
        EXPECT_EQ(item.find("construction"), std::string::npos) << item;

    std::string json;
    AppendResult(r, json);
    EXPECT_NE(
        json.find("\"construction.primary_conductor_diameter（初级导线（铜管）的直径(mm)）应不大于"), std::string::npos)
        << json;
}

// No turn count fits: the drawing window's explanation comes first, in the
// warning colour, and the drawing shows the nearest spiral it names.
TEST(Report, TheNearestSpiralWhenNoTurnCountFits)
{
    const DesignReport report = ReportFor(DesignWith([](DesignInputs& in) {
        in.height = "5";
        in.sphereDiameter = "200";
        in.supplyCurrent = "10";
    }));
    ASSERT_FALSE(report.sections.empty());
    const ReportSection& first = report.sections.front();
    EXPECT_EQ(first.heading, "设计图纸窗口的说明");
    EXPECT_TRUE(first.warning);
    ASSERT_FALSE(first.paragraphs.empty());
    EXPECT_TRUE(first.paragraphs.front().starts_with("初级蚊香没有设计完成："));
    EXPECT_FALSE(Find(report, "结束语"));
    EXPECT_EQ(Find(report, "设计图纸：")->heading, "设计图纸：图中标注的是最接近可绕制的蚊香（超出外径上限）");
    EXPECT_EQ(report.dimensions.turns, "匝数 10");
    EXPECT_EQ(report.dimensions.gap, "匝间距 2.54030309438705cm");
    EXPECT_NE(report.drawingNote.find("最接近可绕制的蚊香"), std::string::npos);
}

TEST(Report, ADesignNotYetAtTheDrawingSaysSo)
{
    const DesignReport report = ReportFor(DesignWith([](DesignInputs& in) { in.secondaryDiameter = "1e40"; }));
    const ReportSection& first = report.sections.front();
    EXPECT_TRUE(first.heading.empty());
    EXPECT_TRUE(first.warning);
    EXPECT_EQ(first.paragraphs.front().rfind("这个设计还没有算到设计图纸", 0), 0u);
    EXPECT_TRUE(Has(Items(*Find(report, "各步的输入与结果")), "次级直径 1e40 cm"));
    EXPECT_EQ(Find(report, "电容组")->paragraphs.front(), "参数表还没有填出，电容组未定。");
    EXPECT_FALSE(report.strip);
}

// A spiral 37 m across: its template would take more pages than a sheet
// may. The rest of the sheet stays, what the builder redesigns from, and a
// line at its end says why in the template's place.
TEST(Report, ATemplateOfTooManyPagesIsLeftOutAndSaidSo)
{
    const DesignReport report = ReportFor(DesignWith([](DesignInputs& in) {
        in.height = "150";
        in.supplyCurrent = "2";
    }));
    EXPECT_FALSE(report.strip);
    EXPECT_NE(report.templateLeftOut.find("超过 50 页"), std::string::npos) << report.templateLeftOut;
    ASSERT_TRUE(Find(report, "设计分析"));
    ASSERT_TRUE(Find(report, "设计图纸窗口的说明"));
    const ReportSection& last = report.sections.back();
    EXPECT_EQ(last.heading, "初级蚊香支架模板（1:1）");
    EXPECT_TRUE(last.warning);
    EXPECT_EQ(last.paragraphs, std::vector<std::string> {report.templateLeftOut + "，所以没有打印。"});
}

// A template that fits a sheet on its own is left out only when the front
// pages and its own together would pass the sheet's pages.
TEST(Report, ATemplateIsLeftOutWhenTheSheetWouldRunPastItsPages)
{
    struct Row {
        int frontPages;
        bool kept;
    };
    for (const Row& row : {Row {1, true}, Row {kMostSheetPages - 1, true}, Row {kMostSheetPages, false}}) {
        DesignReport report = ReportFor(OrdinaryDesign());
        ASSERT_TRUE(report.strip);
        ASSERT_EQ(report.strip->pieces.size(), 1u);
        const std::size_t sections = report.sections.size();
        FitTemplate(report, row.frontPages);
        EXPECT_EQ(report.strip.has_value(), row.kept) << row.frontPages;
        EXPECT_EQ(report.templateLeftOut.empty(), row.kept) << row.frontPages;
        EXPECT_EQ(report.sections.size(), sections + (row.kept ? 0 : 1)) << row.frontPages;
    }
}

TEST(Strip, PiecesOverlapWhereTheyAreGlued)
{
    const SpiralDimensions ordinary {10, 10, 1.90282928705215, 0.1, 50.0565859985352};
    const auto one = PlanStrip(ordinary);
    ASSERT_TRUE(one);
    ASSERT_EQ(one->pieces.size(), 1u);
    EXPECT_DOUBLE_EQ(one->pieces[0].fromMm, 50);
    EXPECT_NEAR(one->pieces[0].toMm, 253.78, 0.01); // mark 10 at 250.78, its wire's edge, 2.5 mm clear
    EXPECT_NEAR(one->MarkMm(9), 50 + 0.5 + 9 * 20.0282928705215, 1e-9);

    const SpiralDimensions wide {10, 10, 10, 0.1, 212};
    const auto long_ = PlanStrip(wide);
    ASSERT_TRUE(long_);
    ASSERT_EQ(long_->pieces.size(), 5u);
    for (std::size_t k = 1; k < long_->pieces.size(); ++k) {
        EXPECT_NEAR(long_->pieces[k - 1].toMm - long_->pieces[k].fromMm, kStripOverlapMm, 1e-9);
        EXPECT_LE(long_->pieces[k].toMm - long_->pieces[k].fromMm, kStripLongestMm);
    }
    EXPECT_DOUBLE_EQ(long_->pieces.back().toMm, long_->outerMm);

    // Numbers that make no strip.
    EXPECT_FALSE(PlanStrip({0, 10, 1, 0.1, 20}));
    EXPECT_FALSE(PlanStrip({3, 10, -1, 0.1, 20}));
}

TEST(Strip, APageSaysWhichPieceItHoldsAndWhereItJoins)
{
    const auto plan = PlanStrip({10, 10, 10, 0.1, 212});
    ASSERT_TRUE(plan);
    const SpiralTexts spiral {"匝数 10", "匝间距 10cm", "线径1mm漆包线", "内径 10cm", "外径 212cm"};
    const StripPageTexts middle = StripPage(*plan, 1, 2, spiral);
    EXPECT_EQ(middle.part.rfind("第 2 段，共 5 段：半径 ", 0), 0u) << middle.part;
    EXPECT_EQ(middle.innerEnd, "接第 2 页");
    EXPECT_EQ(middle.outerEnd, "接第 4 页");
    ASSERT_EQ(middle.alignments.size(), 2u);
    EXPECT_DOUBLE_EQ(middle.alignments[0].radiusMm, plan->JoinMm(0));
    EXPECT_NE(middle.alignments[1].text.find("沿此线剪断，接到第 4 页的对齐线 2"), std::string::npos);
    for (const StripPageTexts::Mark& mark : middle.marks) {
        EXPECT_GE(mark.radiusMm, plan->pieces[1].fromMm);
        EXPECT_LE(mark.radiusMm, plan->pieces[1].toMm);
    }

    const StripPageTexts first = StripPage(*plan, 0, 2, spiral);
    EXPECT_EQ(first.innerEnd, "内端 半径 5 cm（靠次级线圈）");
    EXPECT_EQ(first.glue, "");
    EXPECT_EQ(first.spiralLines.front(), "匝数 10");
    EXPECT_EQ(StripPage(*plan, 4, 2, spiral).outerEnd, "外端 半径 " + CmOfMm(plan->outerMm) + " cm");

    // Close turns are labelled no closer than a label's height.
    const auto tight = PlanStrip({100, 10, 0.05, 0.1, 40});
    ASSERT_TRUE(tight);
    const StripPageTexts dense = StripPage(*tight, 0, 2, spiral);
    EXPECT_EQ(dense.marks.size(), 101u); // 0 to 100
    const auto labelled = std::count_if(
        dense.marks.begin(), dense.marks.end(), [](const StripPageTexts::Mark& m) { return !m.turn.empty(); });
    EXPECT_EQ(labelled, 34); // every third: 1.5 mm apart, labels need 3.2
}

} // namespace
} // namespace coil

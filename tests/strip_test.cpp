// The support strip's template counted as a builder winds: every mark where
// the wire crosses the strip, numbered by the whole turns wound there, and
// the tap drawn and stated in that same count.
#include "design/analysis/analysis.h"
#include "design/report/report.h"
#include "design/report/strip.h"
#include "design/run.h"
#include "design/text/numtext.h"
#include "tests/ordinary_design.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>
#include <vector>

namespace coil {
namespace {

// The whole strip as its pages show it: every mark once (the overlaps of
// neighbouring pieces show some twice), from the inner end out, the tap and
// the legend.
struct Template {
    std::vector<StripPageTexts::Mark> marks;
    std::optional<StripPageTexts::Mark> tap;
    std::vector<std::string> legend;
};

Template Read(const StripPlan& plan)
{
    const SpiralTexts spiral {"匝数", "匝间距", "线径", "内径", "外径"};
    Template t;
    for (std::size_t k = 0; k < plan.pieces.size(); ++k) {
        const StripPageTexts page = StripPage(plan, k, 2, spiral);
        for (const StripPageTexts::Mark& mark : page.marks)
            if (t.marks.empty() || mark.radiusMm > t.marks.back().radiusMm)
                t.marks.push_back(mark);
        if (page.tap && !t.tap)
            t.tap = page.tap;
        if (k == 0)
            t.legend = page.legend;
        else
            EXPECT_EQ(page.legend, t.legend) << "page " << k;
    }
    return t;
}

std::string TapLine(const Template& t)
{
    for (const std::string& line : t.legend)
        if (line.starts_with("红线："))
            return line;
    return {};
}

// The first number written between `before` and `after` in `text` (digits
// and points only), or NaN. (Not std::regex: GCC 12 warns falsely inside it
// under the sanitizers, and warnings stop the test command.)
double Caught(const std::string& text, std::string_view before, std::string_view after)
{
    for (std::size_t at = text.find(before); at != std::string::npos; at = text.find(before, at + 1)) {
        const std::size_t from = at + before.size();
        std::size_t to = from;
        while (to < text.size() && (std::isdigit(static_cast<unsigned char>(text[to])) || text[to] == '.'))
            ++to;
        if (to > from && std::string_view(text).substr(to).starts_with(after))
            return std::stod(text.substr(from, to - from));
    }
    return std::nan("");
}

// Everything the template says of the tap agrees with where it is drawn,
// and where it is drawn agrees with `tapTurns`.
void ExpectTheTapWhereItsCountSays(const StripPlan& plan, double tapTurns)
{
    const Template t = Read(plan);
    // One mark a whole turn, 0 at the inner end, each labelled (where it is)
    // with its place in the count; those past the drawn turns dashed.
    ASSERT_EQ(t.marks.size(), static_cast<std::size_t>(plan.turns + 1));
    for (std::size_t k = 0; k < t.marks.size(); ++k) {
        const int turn = static_cast<int>(k);
        EXPECT_NEAR(t.marks[k].radiusMm, plan.MarkMm(turn), 1e-9);
        if (!t.marks[k].turn.empty()) {
            EXPECT_EQ(t.marks[k].turn, std::to_string(k));
        }
        EXPECT_EQ(t.marks[k].extra, turn > plan.drawnTurns) << "mark " << k;
    }
    EXPECT_EQ(t.marks.front().turn, "0");
    // The last mark, dashed or not, stands clear of the strip's end.
    EXPECT_GE(plan.pieces.back().toMm - t.marks.back().radiusMm, plan.wireMm / 2 + 2);

    ASSERT_TRUE(t.tap);
    const std::string line = TapLine(t);
    ASSERT_FALSE(line.empty());
    const double drawnMm = t.tap->radiusMm;
    const double labelTurns = Caught(t.tap->turn, "抽头 ", " 匝");
    EXPECT_NEAR(labelTurns, tapTurns, 0.005) << t.tap->turn;
    EXPECT_NEAR(drawnMm, plan.RadiusAtMm(tapTurns), 0.005 * plan.PitchMm());

    const double onMark = Caught(line, "正在 ", " 号刻线上");
    const double pastMark = Caught(line, "在 ", " 号刻线外");
    ASSERT_NE(std::isnan(onMark), std::isnan(pastMark)) << line;
    if (!std::isnan(onMark)) {
        const auto m = static_cast<std::size_t>(onMark);
        ASSERT_LT(m, t.marks.size()) << line;
        EXPECT_NEAR(drawnMm, t.marks[m].radiusMm, 1e-9) << line;
        EXPECT_NEAR(onMark, tapTurns, 0.005) << line;
        if (m > 0) {
            EXPECT_NE(line.find("绕满 " + std::to_string(m) + " 匝"), std::string::npos) << line;
        }
        return;
    }
    const auto m = static_cast<std::size_t>(pastMark);
    ASSERT_LT(m + 1, t.marks.size()) << line;
    // Drawn between the mark it is counted from and the next one.
    EXPECT_GT(drawnMm, t.marks[m].radiusMm) << line;
    EXPECT_LT(drawnMm, t.marks[m + 1].radiusMm) << line;
    // As far past that mark along the strip as it says, and as far around.
    const double alongCm = Caught(line, "号刻线外 ", " cm");
    EXPECT_NEAR(alongCm * 10, drawnMm - t.marks[m].radiusMm, 0.0005 * drawnMm + 1e-9) << line;
    const double around = Caught(line, "绕 ", " 圈");
    EXPECT_NEAR(pastMark + around, tapTurns, 0.005) << line;
    EXPECT_NEAR(pastMark + around, labelTurns, 1e-9) << line;
    EXPECT_EQ(Caught(line, "在第 ", " 匝上"), pastMark + 1) << line;
    // Beyond the drawing's turns, among the dashed ones, and said so.
    const bool beyond = tapTurns > plan.drawnTurns + 0.005;
    EXPECT_EQ(line.find("虚线的多绕部分") != std::string::npos, beyond) << line;
    EXPECT_EQ(t.marks[m + 1].extra, beyond) << line;
}

struct TapCase {
    const char* name;
    SpiralDimensions spiral;
    double tapTurns;
    int turnsToWind;
};

// The ordinary design's spiral: 10 turns of 1 mm wire 1.903 cm apart from a
// 10 cm opening; one 2 m across; one with a hundred close turns.
constexpr SpiralDimensions kOrdinary {10, 10, 1.90282928705215, 0.1, 50.0565859985352};
constexpr SpiralDimensions kWide {10, 10, 10, 0.1, 212};
constexpr SpiralDimensions kDense {100, 10, 0.05, 0.1, 40};

class TapOnTheStrip : public testing::TestWithParam<TapCase> { };

TEST_P(TapOnTheStrip, LiesBetweenTheMarksItsCountNames)
{
    const TapCase& c = GetParam();
    const std::optional<StripPlan> plan = PlanStrip(c.spiral, c.tapTurns, c.turnsToWind);
    ASSERT_TRUE(plan && !plan->pieces.empty());
    ASSERT_TRUE(plan->tapTurns);
    ExpectTheTapWhereItsCountSays(*plan, c.tapTurns);
}

INSTANTIATE_TEST_SUITE_P(Strip, TapOnTheStrip,
    testing::Values(TapCase {"WithinTheFirstTurn", kOrdinary, 0.37, 10},
        TapCase {"AFewHundredthsFromTheInnerEnd", kOrdinary, 0.03, 10}, TapCase {"AtTheInnerEnd", kOrdinary, 0, 10},
        TapCase {"ExactlyOnAMark", kOrdinary, 7, 10}, TapCase {"JustShortOfAMark", kOrdinary, 6.9996, 10},
        TapCase {"JustPastAMark", kOrdinary, 7.004, 10}, TapCase {"BeforeTheLastDrawnMark", kOrdinary, 9.61, 11},
        TapCase {"OnTheLastDrawnMark", kOrdinary, 10, 12}, TapCase {"AmongTheTurnsToWind", kOrdinary, 11.3, 12},
        TapCase {"OnTheLastTurnToWind", kOrdinary, 12, 12}, TapCase {"OnAStripOfSeveralPages", kWide, 7.5, 9},
        TapCase {"InTheCutOffOfAPage", kWide, 2.27, 10}, TapCase {"AmongUnlabelledMarks", kDense, 37.42, 110}),
    [](const testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

// The README's design as built: the field model's tap for the bank as
// built, 10.68 turns from the inner end, lies past mark 10 and before mark
// 11, among the turns to wind, 0.68 of a turn around.
TEST(Strip, TheOrdinaryDesignsTapLiesAmongTheTurnsToWind)
{
    const DesignResult r = RunDesign(test::OrdinaryDesign());
    const DesignAnalysis analysis = AnalyseAsBuilt(r.design);
    ASSERT_TRUE(analysis.field && analysis.field->tapTurns);
    const DesignReport report = ReportOf(r.design, analysis);
    ASSERT_TRUE(report.strip && report.strip->tapTurns);
    const StripPlan& plan = *report.strip;
    EXPECT_EQ(plan.drawnTurns, 10);
    EXPECT_EQ(plan.turns, 12);
    ExpectTheTapWhereItsCountSays(plan, *analysis.field->tapTurns);
    const Template t = Read(plan);
    EXPECT_EQ(t.tap->turn, "抽头 10.68 匝");
    EXPECT_EQ(t.legend,
        (std::vector<std::string> {"实线：0 至 10 号刻线，图纸上的 10 匝",
            "虚线：按场模型预测的谐振频率多绕的 2 匝（11、12 号刻线），使抽头能上下调 15%",
            "红线：抽头在 10 号刻线外 1.362 cm（沿支架量，半径 26.44 cm），在虚线的多绕部分："
            "导线从内端起绕满 10 匝、过 10 号刻线后再绕 0.68 圈，在第 11 匝上。初级在这里与谐振频率相符"}));
}

// The whole turns and hundredths a builder is told.
TEST(Strip, ATapIsPlacedToAHundredthOfATurn)
{
    struct Row {
        double turns;
        int mark, hundredths;
        const char* text;
    };
    for (const Row& row : {Row {0, 0, 0, "0"}, Row {0.004, 0, 0, "0"}, Row {0.07, 0, 7, "0.07"},
             Row {0.5, 0, 50, "0.5"}, Row {9.996, 10, 0, "10"}, Row {9.9949, 9, 99, "9.99"},
             Row {10.5812, 10, 58, "10.58"}, Row {123.456, 123, 46, "123.46"}, Row {-1, 0, 0, "0"}}) {
        const TapPlace place = TapPlaceOf(row.turns);
        EXPECT_EQ(place.mark, row.mark) << row.turns;
        EXPECT_EQ(place.hundredths, row.hundredths) << row.turns;
        EXPECT_EQ(TurnsText(place), row.text) << row.turns;
    }
}

} // namespace
} // namespace coil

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
#include <numbers>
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

// The conductor from the inner end to `turns` turns, walked in short straight
// steps along the spiral whose radius grows by a pitch a turn.
double Walked(const StripPlan& plan, double turns)
{
    const int steps = static_cast<int>(std::ceil(turns * 4000)) + 1;
    double length = 0;
    double x = plan.MarkMm(0), y = 0;
    for (int i = 1; i <= steps; ++i) {
        const double along = turns * i / steps;
        const double angle = 2 * std::numbers::pi * along;
        const double r = plan.RadiusAtMm(along);
        const double nx = r * std::cos(angle), ny = r * std::sin(angle);
        length += std::hypot(nx - x, ny - y);
        x = nx;
        y = ny;
    }
    return length;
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
    EXPECT_NEAR(drawnMm, plan.RadiusAtMm(tapTurns), 1e-9);

    // Told by the mark nearest to it, and how far before or after that mark
    // it lies along the strip, to a tenth of a millimetre.
    const double on = Caught(line, "正在 ", " 号刻线上");
    const double before = Caught(line, "在 ", " 号刻线前 ");
    const double after = Caught(line, "在 ", " 号刻线后 ");
    ASSERT_EQ(!std::isnan(on) + !std::isnan(before) + !std::isnan(after), 1) << line;
    const double named = !std::isnan(on) ? on : !std::isnan(before) ? before : after;
    const auto m = static_cast<std::size_t>(named);
    ASSERT_LT(m, t.marks.size()) << line;
    const double fromMark = drawnMm - t.marks[m].radiusMm;
    EXPECT_LE(std::abs(fromMark), plan.PitchMm() / 2 + 1e-9) << line;
    if (!std::isnan(on)) {
        EXPECT_LT(std::abs(fromMark), 0.05 + 1e-9) << line;
    } else {
        EXPECT_EQ(fromMark < 0, !std::isnan(before)) << line;
        const double saidMm = Caught(line, !std::isnan(before) ? "号刻线前 " : "号刻线后 ", " mm");
        EXPECT_NEAR(saidMm, std::abs(fromMark), 0.05 + 1e-9) << line;
    }

    // As far along the conductor from the inner end as it says, to a
    // millimetre; and the turns wound to it as the label counts them.
    if (!std::isnan(on) && m == 0) {
        EXPECT_NE(line.find("就是导线的内端"), std::string::npos) << line;
    } else {
        EXPECT_NEAR(Caught(line, "从内端沿导线量 ", " mm"), Walked(plan, tapTurns), 0.5 + 1e-6 * drawnMm) << line;
    }
    if (!std::isnan(on) && m > 0) {
        EXPECT_NE(line.find("绕满 " + std::to_string(m) + " 匝"), std::string::npos) << line;
    } else if (std::isnan(on)) {
        EXPECT_NEAR(Caught(line, "起绕 ", " 圈"), labelTurns, 1e-9) << line;
        EXPECT_EQ(Caught(line, "在第 ", " 匝上"), std::ceil(tapTurns)) << line;
    }
    // Beyond the drawing's turns, among the dashed ones, and said so.
    const bool beyond = !std::isnan(on) ? m > static_cast<std::size_t>(plan.drawnTurns) : tapTurns > plan.drawnTurns;
    EXPECT_EQ(line.find("虚线的多绕部分") != std::string::npos, beyond) << line;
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
        TapCase {"AFifthOfAMillimetreShortOfAMark", kOrdinary, 10 - 0.2 / 20.0282928705215, 11},
        TapCase {"HalfwayBetweenTwoMarks", kOrdinary, 7.5, 10},
        TapCase {"JustLessThanHalfwayPastAMark", kOrdinary, 7.49, 10}, TapCase {"JustPastAMark", kOrdinary, 7.004, 10},
        TapCase {"BeforeTheLastDrawnMark", kOrdinary, 9.61, 11}, TapCase {"OnTheLastDrawnMark", kOrdinary, 10, 12},
        TapCase {"AmongTheTurnsToWind", kOrdinary, 11.3, 12}, TapCase {"OnTheLastTurnToWind", kOrdinary, 12, 12},
        TapCase {"OnAStripOfSeveralPages", kWide, 7.5, 9}, TapCase {"InTheCutOffOfAPage", kWide, 2.27, 10},
        TapCase {"AmongUnlabelledMarks", kDense, 37.42, 110}),
    [](const testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

// The README's design as built: the field model's tap for the bank as
// built, 10.68 turns from the inner end, lies among the turns to wind, 6.3 mm
// short of mark 11, over 10.5 m of conductor from the inner end.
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
            "红线：抽头在 11 号刻线前 6.3 mm（从这条刻线沿支架向内端量，半径 26.45 cm），在虚线的多绕部分："
            "从内端沿导线量 10576 mm，即从内端起绕 10.68 圈，在第 11 匝上。初级在这里与谐振频率相符"}));
}

// The nearest mark and a tenth of a millimetre along the strip, on the
// ordinary design's pitch of 20.03 mm.
TEST(Strip, ATapIsToldByItsNearestMarkToATenthOfAMillimetre)
{
    const std::optional<StripPlan> plan = PlanStrip(kOrdinary, std::nullopt, 11);
    ASSERT_TRUE(plan);
    struct Row {
        double turns;
        int mark, tenths;
        const char* mm;
    };
    for (const Row& row : {Row {0, 0, 0, "0"}, Row {0.03, 0, 6, "0.6"}, Row {6.9996, 7, 0, "0"},
             Row {7.004, 7, 1, "0.1"}, Row {9.99, 10, -2, "0.2"}, Row {7.49, 7, 98, "9.8"}, Row {7.5, 8, -100, "10"},
             Row {10.6, 11, -80, "8"}, Row {12, 11, 0, "0"}, Row {-1, 0, 0, "0"}}) {
        const TapMark mark = TapMarkOf(*plan, row.turns);
        EXPECT_EQ(mark.mark, row.mark) << row.turns;
        EXPECT_EQ(mark.tenthsOfMm, row.tenths) << row.turns;
        EXPECT_EQ(MmText(mark.tenthsOfMm), row.mm) << row.turns;
    }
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

#include "design/steps/primary.h"

#include "design/text/numtext.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace coil {
namespace {

const std::string kSeparator = "\r\n-\r\n";
const std::string kEntryEnd = "或  ";

PrimarySpiralInputs Inputs(std::string l1, std::string c1, std::string c2, std::string height, std::string diameter)
{
    PrimarySpiralInputs in;
    in.l1 = std::move(l1);
    in.c1 = std::move(c1);
    in.c2 = std::move(c2);
    in.heightInches = std::move(height);
    in.secondaryDiameterCm = ParseLenient(diameter);
    in.series = "25";
    in.parallel = "7";
    in.separator = kSeparator;
    in.innerPrefix = "内径";
    in.outerPrefix = "外径";
    return in;
}

std::vector<std::string> Entries(const std::optional<std::string>& list)
{
    std::vector<std::string> entries;
    if (!list)
        return entries;
    for (const std::string_view entry : CandidateEntries(*list))
        entries.emplace_back(entry);
    EXPECT_TRUE(list->ends_with(kEntryEnd)) << "the list ends with an entry's two blanks";
    return entries;
}

// No text handed to a field may carry an infinity or NaN.
void ExpectOnlyNumbers(const PrimarySpiralOutputs& out)
{
    for (const auto& text : {out.l1, out.c1, out.c2, out.l2, out.outerLimit, out.innerDiameter, out.gap, out.turns,
             out.outerDiameter, out.candidates, out.message}) {
        if (!text)
            continue;
        for (const char* bad : {"INF", "inf", "NAN", "nan"})
            EXPECT_EQ(text->find(bad), std::string::npos) << *text;
    }
}

TEST(CandidateList, EntriesAreSplitAsTheyWereJoined)
{
    std::string list = "候选：";
    AppendCandidate(list, 1, 3411.55083251953);
    AppendCandidate(list, 10, -1.1);
    EXPECT_EQ(list, "候选：匝数[ 1]匝间距[ 3411.55083251953cm]或  匝数[ 10]匝间距[-1.1cm]或  ");
    EXPECT_EQ(CandidateEntries(list),
        (std::vector<std::string_view> {"候选：匝数[ 1]匝间距[ 3411.55083251953cm]", "匝数[ 10]匝间距[-1.1cm]"}));
    // A list the user typed over splits as far as it goes.
    EXPECT_EQ(CandidateEntries("  a或  或  b"), (std::vector<std::string_view> {"a", "b"}));
    EXPECT_TRUE(CandidateEntries("").empty());
}

TEST(GapForTurns, SolvesTheFlatSpiralForItsGap)
{
    const float w = static_cast<float>(0.1 / 2.54);
    struct Row {
        std::int16_t n;
        float l;
        double di;
        std::optional<std::string> gapCm;
    };
    for (const Row& row : {
             Row {9, 22.5f, 10 / 2.54, " 2.4440286898613"},
             Row {1, 22.5f, 10 / 2.54, " 3411.55083251953"},
             // With no inductance the root vanishes and the turns overlap.
             Row {1, 0, 10 / 2.54, "-10.1000000286102"},
             Row {5, 2.5f, 5 / 2.54, " .719594294428825"},
             // Six turns of 2.5 uH cannot surround a 5 cm opening.
             Row {6, 2.5f, 5 / 2.54, std::nullopt},
             Row {0, 2.5f, 5 / 2.54, std::nullopt},
         }) {
        const auto s = GapForTurns(row.n, row.l, w, row.di);
        ASSERT_EQ(s.has_value(), row.gapCm.has_value()) << row.n << " turns";
        if (s) {
            EXPECT_EQ(FormatSigned(*s * 2.54), *row.gapCm) << row.n << " turns";
        }
    }
}

struct SpiralCase {
    const char* name;
    PrimarySpiralInputs in;
    std::optional<std::string> pl2, text1, text4, text2, text5, text7;
    std::size_t entries;
    std::string firstEntry, lastEntry; // checked when there are entries
    bool complete;
};

// Failures name the row rather than dumping its bytes.
void PrintTo(const SpiralCase& c, std::ostream* os) { *os << c.name; }

class PrimarySpiral : public testing::TestWithParam<SpiralCase> { };

TEST_P(PrimarySpiral, DimensionsTheSpiral)
{
    const SpiralCase& c = GetParam();
    const PrimarySpiralOutputs out = ComputePrimarySpiral(c.in);
    EXPECT_EQ(out.l2, c.pl2);
    EXPECT_EQ(out.outerLimit, c.text1);
    EXPECT_EQ(out.innerDiameter, c.text4);
    EXPECT_EQ(out.gap, c.text2);
    EXPECT_EQ(out.turns, c.text5);
    EXPECT_EQ(out.outerDiameter, c.text7);
    const auto entries = Entries(out.candidates);
    EXPECT_EQ(entries.size(), c.entries);
    EXPECT_EQ(out.candidates.has_value(), c.entries > 0);
    if (!entries.empty()) {
        EXPECT_EQ(entries.front(), c.firstEntry);
        EXPECT_EQ(entries.back(), c.lastEntry);
    }
    EXPECT_EQ(out.designComplete, c.complete);
    ASSERT_TRUE(out.message.has_value());
    EXPECT_EQ(out.message->find("计算完毕") != std::string::npos, c.complete) << *out.message;
    ExpectOnlyNumbers(out);
}

const std::string kLimit50 = "外径 35.0000002670288cm";
const std::string kLimit5 = "外径 3.50000014781952cm";

INSTANTIATE_TEST_SUITE_P(Cases, PrimarySpiral,
    testing::Values(
        // L2 22.5 uH around a 10 cm secondary wound 50 cm high: two turns stand
        // too wide apart, the search accepts nine.
        SpiralCase {"NineTurns", Inputs("30000", "15", "20000", "19.68504", "10"), "22.5", kLimit50, "内径 10cm",
            "匝间距 2.4440286898613cm", "匝数 9", "外径 55.7925149536133cm", 9, "匝数[ 1]匝间距[ 3411.55083251953cm]",
            "匝数[ 9]匝间距[ 2.4440286898613cm]", true},
        SpiralCase {"FourTurns", Inputs("3000", "10", "10000", "15.74803", "3"), "3", "外径 27.9999963378906cm",
            "内径 2.99999999999999cm", "匝间距 5.69327651977539cm", "匝数 4", "外径 49.3462117767334cm", 4,
            "匝数[ 1]匝间距[ 451.88931640625cm]", "匝数[ 4]匝间距[ 5.69327651977539cm]", true},
        // Accepted at the first attempt: no list.
        SpiralCase {"TwoTurnAttempt", Inputs("400", "10", "10000", "19.68504", "1"), "0.4", kLimit50, "内径 1cm",
            "匝间距 6.63375508785248cm", "匝数 2", "外径 27.935020160675cm", 0, "", "", true},
        // An empty diameter reads as 0: a spiral with no opening.
        SpiralCase {"EmptyDiameter", Inputs("30000", "15", "20000", "19.68504", ""), "22.5", kLimit50, "内径 0cm",
            "匝间距 3.32900010824204cm", "匝数 10", "外径 68.58cm", 10, "匝数[ 1]匝间距[ 3428.89985107422cm]",
            "匝数[ 10]匝间距[ 3.32900010824204cm]", true},
        // The inner diameter is shown from its 15-digit text in inches.
        SpiralCase {"FiveCm", Inputs("30000", "15", "20000", "19.68504", "5"), "22.5", kLimit50,
            "内径 4.99999999999999cm", "匝间距 2.41150054574013cm", "匝数 10", "外径 55.2300105667114cm", 10,
            "匝数[ 1]匝间距[ 3420.22937255859cm]", "匝数[ 10]匝间距[ 2.41150054574013cm]", true},
        // A squat secondary: the limit lies inside the opening.
        SpiralCase {"SquatSecondary", Inputs("30000", "15", "20000", "1.968504", "10"), "22.5", kLimit5, "内径 10cm",
            std::nullopt, std::nullopt, std::nullopt, 10, "匝数[ 1]匝间距[ 3411.55083251953cm]",
            "匝数[ 10]匝间距[ 1.26635143697262cm]", false},
        // No real spiral at six turns: the five entries before stay.
        SpiralCase {"NoRealSpiralAtSixTurns", Inputs("2500", "10", "10000", "1.968504", "5"), "2.5", kLimit5,
            "内径 4.99999999999999cm", std::nullopt, std::nullopt, std::nullopt, 5,
            "匝数[ 1]匝间距[ 372.197359008789cm]", "匝数[ 5]匝间距[ .719594294428825cm]", false},
        // No top load: every gap is negative, so nothing is accepted.
        SpiralCase {"NoTopLoad", Inputs("30000", "0", "20000", "19.68504", "10"), "0", kLimit50, "内径 10cm",
            std::nullopt, std::nullopt, std::nullopt, 10, "匝数[ 1]匝间距[-10.1000000286102cm]",
            "匝数[ 10]匝间距[-1.10000000536442cm]", false},
        SpiralCase {"ZeroC2", Inputs("30000", "15", "0", "19.68504", "10"), std::nullopt, std::nullopt, std::nullopt,
            std::nullopt, std::nullopt, std::nullopt, 0, "", "", false},
        SpiralCase {"L1BeyondDouble", Inputs("1E400", "15", "20000", "19.68504", "10"), std::nullopt, std::nullopt,
            std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0, "", "", false},
        SpiralCase {"ProductBeyondDouble", Inputs("1E300", "1E300", "1", "19.68504", "10"), std::nullopt, std::nullopt,
            std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0, "", "", false},
        SpiralCase {"QuotientBeyondDouble", Inputs("1E300", "1E8", "1E-8", "19.68504", "10"), std::nullopt,
            std::nullopt, std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0, "", "", false},
        SpiralCase {"HeightBeyondSingle", Inputs("30000", "15", "20000", "1E39", "10"), "22.5", std::nullopt,
            std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0, "", "", false},
        SpiralCase {"DiameterBeyondDouble", Inputs("30000", "15", "20000", "19.68504", "1E400"), "22.5", kLimit50,
            std::nullopt, std::nullopt, std::nullopt, std::nullopt, 0, "", "", false},
        SpiralCase {"L2BeyondSingle", Inputs("1E30", "1E10", "1", "19.68504", "10"), "1E+40", kLimit50, "内径 10cm",
            std::nullopt, std::nullopt, std::nullopt, 0, "", "", false}),
    [](const testing::TestParamInfo<SpiralCase>& info) { return std::string(info.param.name); });

// A fault that stops the calculation is told apart from a search that merely
// accepted no turn count: both explain themselves in Text6.
TEST(PrimarySpiral, FaultOnlyWhenAFaultStopsTheCalculation)
{
    struct Row {
        const char* name;
        PrimarySpiralInputs in;
        bool fault;
    };
    for (const Row& row : {
             Row {"accepted", Inputs("30000", "15", "20000", "19.68504", "10"), false},
             Row {"no turn count fits", Inputs("30000", "15", "20000", "1.968504", "10"), false},
             Row {"no real spiral", Inputs("2500", "10", "10000", "1.968504", "5"), true},
             Row {"C2 zero", Inputs("30000", "15", "0", "19.68504", "10"), true},
             Row {"L2 beyond single", Inputs("1E30", "1E10", "1", "19.68504", "10"), true},
         }) {
        const PrimarySpiralOutputs out = ComputePrimarySpiral(row.in);
        EXPECT_EQ(out.fault.has_value(), row.fault) << row.name;
        if (out.fault) {
            EXPECT_EQ(out.fault, out.message) << row.name;
        }
    }
}

TEST(PrimarySpiral, ParameterFieldsReadTheEarlierSteps)
{
    const PrimarySpiralOutputs out = ComputePrimarySpiral(Inputs("30000uH", "15", "20000", "19.68504", "10"));
    EXPECT_EQ(out.l1, "30000");
    EXPECT_EQ(out.c1, "15");
    EXPECT_EQ(out.c2, "20000");
    EXPECT_EQ(out.l2, "22.5");
}

TEST(PrimarySpiral, ComposedTextsStartFromTheFieldsCurrentTexts)
{
    PrimarySpiralInputs in = Inputs("30000", "15", "20000", "19.68504", "10");
    in.innerPrefix = "ID";
    in.outerPrefix = "OD";
    in.candidatesPrefix = "候选：";
    const PrimarySpiralOutputs out = ComputePrimarySpiral(in);
    EXPECT_EQ(out.outerLimit, kLimit50); // the limit has its own fixed label
    EXPECT_EQ(out.innerDiameter, "ID 10cm");
    EXPECT_EQ(out.outerDiameter, "OD 55.7925149536133cm");
    ASSERT_TRUE(out.candidates.has_value());
    EXPECT_EQ(out.candidates->rfind("候选：匝数[ 1]", 0), 0u) << *out.candidates;
}

TEST(PrimarySpiral, ClosingMessageRepeatsTheBank)
{
    PrimarySpiralInputs in = Inputs("3000", "10", "10000", "15.74803", "3");
    in.series = "11";
    in.parallel = "1";
    const PrimarySpiralOutputs out = ComputePrimarySpiral(in);
    EXPECT_EQ(out.message,
        "Tesla Coil的初步构造已经计算完毕，上边你所看到的是初级蚊香设计尺寸\r\n-\r\n"
        "你需要一个串联11次，并联1次的电容组，电容种类及容量就是你在第三部所选的那个。\r\n-\r\n"
        "接下来，请将次级线圈按照第一部的尺寸设计，顶端按照第二部的尺寸设计与蚊香及电容组结构组合起来，"
        "再加以高压电源驱动，就是一个完美的谐振特斯拉线圈啦！\r\n-\r\n"
        "软件设计是最理想化的，可能与实际效果少有差异。实际中仍需要打火器距离的微调来调制最佳效果");
}

TEST(PrimarySpiral, SquatSecondaryNamesTheNearestSpiral)
{
    const PrimarySpiralOutputs out = ComputePrimarySpiral(Inputs("30000", "15", "20000", "1.968504", "10"));
    EXPECT_EQ(out.message,
        "初级蚊香没有设计完成：外径上限 3.5 cm（次级绕线高度的 0.7 倍）比蚊香的内径 10 cm"
        "（与次级一样宽）还小，匝数从 1 到 10 都放不下。\r\n-\r\n"
        "最接近可绕制的是匝数 10、匝间距 1.266 cm 的蚊香，外径 37.33 cm，"
        "超出了外径上限 3.5 cm。如果放得下这么大的初级线圈，也可以照此绕制。\r\n-\r\n"
        "重新设计时可以：在第一步把次级绕得更高，使外径上限大于内径，或者选用直径更小的次级线圈。\r\n-\r\n"
        "电容组不受影响：你需要一个串联25次，并联7次的电容组，电容种类及容量就是你在第三部所选的那个。");
}

struct StopCase {
    const char* name;
    PrimarySpiralInputs in;
    std::vector<std::string> says; // each appears in Text6
    std::vector<std::string> never; // none appears in Text6
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.name; }

class PrimarySpiralStop : public testing::TestWithParam<StopCase> { };

TEST_P(PrimarySpiralStop, SaysWhatHappenedAndWhatToChange)
{
    const StopCase& c = GetParam();
    const PrimarySpiralOutputs out = ComputePrimarySpiral(c.in);
    ASSERT_TRUE(out.message.has_value());
    EXPECT_FALSE(out.designComplete);
    EXPECT_EQ(out.message->rfind("初级蚊香没有设计完成：", 0), 0u) << *out.message;
    for (const std::string& text : c.says)
        EXPECT_NE(out.message->find(text), std::string::npos) << "missing " << text << " in\n" << *out.message;
    for (const std::string& text : c.never)
        EXPECT_EQ(out.message->find(text), std::string::npos) << "unexpected " << text << " in\n" << *out.message;
    ExpectOnlyNumbers(out);
}

const std::string kBank = "你需要一个串联25次，并联7次的电容组";

INSTANTIATE_TEST_SUITE_P(Cases, PrimarySpiralStop,
    testing::Values(
        // Even ten turns are too wide: a smaller L2 helps.
        StopCase {"L2TooLargeForTenTurns", Inputs("100000", "30", "20000", "19.68504", "10"),
            {"即使绕 10 匝", "外径上限 35 cm（次级绕线高度的 0.7 倍）",
                "最接近可绕制的是匝数 10、匝间距 21 cm 的蚊香，外径 432 cm", "减小 L2", "把次级绕得更高", kBank},
            {}},
        // Gaps first too wide, then overlapping: the nearest is the last with a gap.
        StopCase {"GapsTooWideThenOverlapping", Inputs("2500", "10", "10000", "0.857", "1.27"),
            {"匝数从 1 到 10 都试过了", "最接近可绕制的是匝数 9、匝间距 0.1394 cm 的蚊香，外径 5.579 cm", "改变 L2",
                kBank},
            {}},
        StopCase {"NoRealSpiralAtSixTurns", Inputs("2500", "10", "10000", "1.968504", "5"),
            {"L2 只有 2.5 uH", "内径 5 cm（与次级一样宽）", "绕不成 6 匝的蚊香", "匝数 1 到 5 的蚊香都不合适",
                "最接近可绕制的是匝数 5、匝间距 0.7196 cm 的蚊香，外径 13.2 cm", "更大的顶端", "减小电容组容量 C2",
                "直径更小的次级线圈", "比内径还小", kBank},
            {}},
        // Already two turns have no real spiral: nothing was listed.
        StopCase {"NoRealSpiralAtTwoTurns", Inputs("30000", "0.5", "20000", "6.2", "10"),
            {"L2 只有 0.75 uH", "绕不成 2 匝的蚊香", "更大的顶端", kBank}, {"最接近", "都不合适"}},
        // Around no opening at all, a tiny L2 still overlaps at one turn.
        StopCase {"TinyL2", Inputs("1", "1", "10000", "19.68504", ""),
            {"L2 只有 0.0001 uH", "匝与匝会重叠", "更大的顶端", kBank}, {"最接近", "L2 为 0"}},
        StopCase {"NoTopLoad", Inputs("30000", "0", "20000", "19.68504", "10"), {"L2 为 0", "第二步点了“计算”", kBank},
            {"最接近"}},
        StopCase {
            "ZeroC2", Inputs("30000", "15", "0", "19.68504", "10"), {"C2 为 0", "“电源电压”和“电源电流”"}, {kBank}},
        StopCase {"ProductBeyondDouble", Inputs("1E300", "1E300", "1", "19.68504", "10"),
            {"超出了可计算的范围", "估计电感量", "计算结果"}, {kBank}},
        StopCase {"HeightBeyondSingle", Inputs("30000", "15", "20000", "1E39", "10"),
            {"超出了可计算的范围", "(H)绕的高度", kBank}, {}},
        StopCase {"DiameterBeyondDouble", Inputs("30000", "15", "20000", "19.68504", "1E400"),
            {"超出了可计算的范围", "(D)次级直径"}, {}}),
    [](const testing::TestParamInfo<StopCase>& info) { return std::string(info.param.name); });

} // namespace
} // namespace coil

namespace coil {
namespace {

// The spiral in numbers, for laying it out: the accepted one, or the nearest
// one the message names, with the figures its texts show.
TEST(PrimarySpiral, GivesTheSpiralInNumbers)
{
    const PrimarySpiralOutputs accepted = ComputePrimarySpiral(Inputs("30000", "15", "20000", "19.68504", "10"));
    ASSERT_TRUE(accepted.designComplete);
    ASSERT_TRUE(accepted.spiral);
    EXPECT_EQ(accepted.spiral->turns, 9);
    EXPECT_EQ(FormatSigned(accepted.spiral->gapCm), " 2.4440286898613");
    EXPECT_EQ(FormatSigned(accepted.spiral->outerCm), " 55.7925149536133");
    EXPECT_EQ(FormatSigned(accepted.spiral->innerCm), " 10");
    EXPECT_NEAR(accepted.spiral->wireCm, 0.1, 1e-7);

    const PrimarySpiralOutputs squat = ComputePrimarySpiral(Inputs("30000", "15", "20000", "1.968504", "10"));
    ASSERT_FALSE(squat.designComplete);
    ASSERT_TRUE(squat.spiral);
    EXPECT_EQ(squat.spiral->turns, 10);
    EXPECT_EQ(FormatSigned(squat.spiral->gapCm), " 1.26635143697262");
    EXPECT_EQ(FormatSigned(squat.spiral->outerCm), " 37.3270286941528");

    // C2 of 0: no candidate at all.
    EXPECT_FALSE(ComputePrimarySpiral(Inputs("30000", "15", "0", "19.68504", "10")).spiral);
}

} // namespace
} // namespace coil

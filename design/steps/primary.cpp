#include "design/steps/primary.h"

#include "design/text/concat.h"
#include "design/text/fault.h"
#include "design/text/numtext.h"
#include "design/text/units.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace coil {
namespace {

// Lengths are in inches.
using units::kCmPerInch;

constexpr std::string_view kDone = "Tesla Coil的初步构造已经计算完毕，上边你所看到的是初级蚊香设计尺寸";
constexpr std::string_view kBankBefore = "你需要一个串联";
constexpr std::string_view kBankBetween = "次，并联";
constexpr std::string_view kBankAfter = "次的电容组，电容种类及容量就是你在第三部所选的那个。";
constexpr std::string_view kAssemble
    = "接下来，请将次级线圈按照第一部的尺寸设计，顶端按照第二部的尺寸设计与蚊香及电容组结构组合起来，"
      "再加以高压电源驱动，就是一个完美的谐振特斯拉线圈啦！";
constexpr std::string_view kTuning
    = "软件设计是最理想化的，可能与实际效果少有差异。实际中仍需要打火器距离的微调来调制最佳效果";

// Where the user changes what the primary is made from.
constexpr std::string_view kL1Field = "第一步的“估计电感量”";
constexpr std::string_view kC1Field = "第二步的“计算结果”";
constexpr std::string_view kC2Fields = "第三步的“电源电压”和“电源电流”";
constexpr std::string_view kL2Fields = "第一步的“估计电感量”、第二步的“计算结果”以及第三步的“电源电压”和“电源电流”";
constexpr std::string_view kHeightFields = "第一步的“(H)绕的高度”或“绕的匝数”";
constexpr std::string_view kDiameterField = "第一步的“(D)次级直径”";

// The gap between neighbouring turns as the formula solves it for a turn
// count (not the spark gap the coil runs with).
enum class TurnGapKind { Found, NoRealSpiral, OutOfRange };

struct TurnGap {
    TurnGapKind kind = TurnGapKind::OutOfRange;
    float s = 0;
};

// Wheeler's flat-spiral formula L = A²N² / (8A + 11B), with A the mean radius
// and B = N·p the radial width for a pitch p, becomes
// A²N² − 30·L·A + 11·L·Di = 0 once A = (Di + N·p) / 2; the larger root gives
// p directly as (30L + √(900L² − 44·L·Di·N²)) / N³ − Di / N. The gap between
// turns is the pitch less one wire.
TurnGap SolveGap(std::int16_t n, float l, float w, double di)
{
    // A single squared and a turn count cubed are exact in a double, so the
    // products are the powers to the last bit.
    const double lw = l;
    const double turns = n;
    const double a = 900 * (lw * lw);
    const double b = 44 * (turns * turns) * lw;
    const double opening = di * b;
    const double d = a - opening;
    if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(opening) || !std::isfinite(d))
        return {};
    if (d < 0)
        return {TurnGapKind::NoRealSpiral};
    const double q = (30 * lw + std::sqrt(d)) / (turns * turns * turns);
    const double p = q - di / turns;
    const auto s = StoreSingle(p - static_cast<double>(w));
    if (!s)
        return {};
    return {TurnGapKind::Found, *s};
}

// Why a calculation ended without a design.
struct Stop {
    enum Kind { NoTurnCount, NoRealSpiral, ZeroC2, OutOfRange } kind;
    std::int16_t turns = 0; // NoRealSpiral: the turn count that has no spiral
    std::string what {}; // OutOfRange: the value that left the range
    std::string where {}; // OutOfRange: the fields to correct
};

Stop OutOfRange(std::string what, std::string_view where)
{
    return Stop {Stop::OutOfRange, 0, std::move(what), std::string(where)};
}

// "1 到 10": the turn counts the search tries, as the messages name them.
const std::string& TurnRange()
{
    static const std::string range = "1 到 " + std::to_string(kMostTurns);
    return range;
}

// "0.7": the limit's share of the winding height, as the messages name it.
const std::string& OuterLimitShare()
{
    static const std::string share = FormatDouble(kOuterLimitShare);
    return share;
}

// label + a length in cm as the drawing's fields write it: "匝间距 2.44cm".
std::string Labelled(std::string_view label, double cm)
{
    std::string text(label);
    AppendSigned(text, cm);
    text += "cm";
    return text;
}

// A length as the explanations read it: "35 cm".
std::string CmReading(double inches) { return ReadingOf(inches * kCmPerInch, "cm"); }
std::string TurnsReading(std::int16_t n) { return std::to_string(n); }

// Chinese that follows a unit stands a blank apart: "3.5 cm 比内径还小".
std::string Then(std::string text, std::string_view chinese)
{
    if (!text.empty() && static_cast<unsigned char>(text.back()) < 0x80)
        text += ' ';
    text += chinese;
    return text;
}

class SpiralDesign {
public:
    explicit SpiralDesign(const PrimarySpiralInputs& in)
        : m_in(in)
    {
    }

    PrimarySpiralOutputs Run()
    {
        const std::optional<Stop> stop = Calculate();
        if (stop) {
            if (const auto nearest = Nearest())
                m_out.spiral = Dimensions(*nearest, *OuterDiameterCm(*nearest));
            m_out.message = Explain(*stop);
            if (stop->kind != Stop::NoTurnCount)
                m_out.fault = m_out.message;
        } else {
            m_out.message = ClosingMessage();
            m_out.designComplete = true;
        }
        return std::move(m_out);
    }

private:
    struct Candidate {
        std::int16_t n;
        float s;
    };

    // Each output is set as soon as it exists, so that a stop keeps them.
    std::optional<Stop> Calculate()
    {
        if (auto stop = ParameterFields())
            return stop;

        const auto dmax = StoreSingle(ParseLenient(m_in.heightInches) * kOuterLimitShare);
        if (!dmax)
            return OutOfRange("次级绕线高度的数值" + std::string(kOutOfRange), kHeightFields);
        m_dmax = *dmax;
        m_out.outerLimit = Labelled("外径", m_dmax * kCmPerInch);
        m_out.outerLimitCm = m_dmax * kCmPerInch;

        m_di = m_in.secondaryDiameterCm / kCmPerInch;
        // The inner diameter is shown from its 15-digit text.
        m_diCm = ThroughText(m_di) * kCmPerInch;
        if (!std::isfinite(m_di) || !std::isfinite(m_diCm))
            return OutOfRange("次级直径的数值" + std::string(kOutOfRange), kDiameterField);
        m_out.innerDiameter = Labelled(m_in.innerPrefix, m_diCm);

        const auto l = StoreSingle(m_l2);
        if (!l)
            return OutOfRange("L2 " + std::string(kOutOfRange), kL2Fields);
        m_l = *l;

        if (auto stop = TwoTurns(); stop || m_accepted)
            return stop;
        return TurnSearch();
    }

    std::optional<Stop> ParameterFields()
    {
        // L2 from the three values as their fields show them: each written and
        // read back (a finite value's text always reads).
        const double l1 = ParseLenient(m_in.l1);
        if (!std::isfinite(l1))
            return OutOfRange("L1 的数值" + std::string(kOutOfRange), kL1Field);
        const double l1Shown = WriteDouble(m_out.l1.emplace(), l1);
        const double c1 = ParseLenient(m_in.c1);
        if (!std::isfinite(c1))
            return OutOfRange("C1 的数值" + std::string(kOutOfRange), kC1Field);
        const double c1Shown = WriteDouble(m_out.c1.emplace(), c1);
        const double c2 = ParseLenient(m_in.c2);
        if (!std::isfinite(c2))
            return OutOfRange("电容组容量 C2 的数值" + std::string(kOutOfRange), kC2Fields);
        const double c2Shown = WriteDouble(m_out.c2.emplace(), c2);

        const double product = l1Shown * c1Shown;
        if (!std::isfinite(product))
            return OutOfRange("L1×C1 " + std::string(kOutOfRange), kL2Fields);
        if (c2Shown == 0)
            return Stop {Stop::ZeroC2};
        const double l2 = product / c2Shown;
        if (!std::isfinite(l2))
            return OutOfRange("L2（L1×C1÷C2）" + std::string(kOutOfRange), kL2Fields);
        m_l2 = WriteDouble(m_out.l2.emplace(), l2);
        m_haveL2 = true;
        return std::nullopt;
    }

    // Two turns first; accepted when they fit under the limit with a gap.
    std::optional<Stop> TwoTurns()
    {
        constexpr std::int16_t n = 2;
        const TurnGap gap = SolveGap(n, m_l, m_w, m_di);
        if (gap.kind != TurnGapKind::Found)
            return GapStop(gap, n);
        const auto x = StoreSingle((static_cast<double>(gap.s) + m_w) * 2);
        if (!x)
            return GapStop(TurnGap {}, n);
        if (gap.s > 0 && m_di + *x < m_dmax) {
            m_out.gap = Labelled("匝间距", gap.s * kCmPerInch);
            AppendSigned(m_out.turns.emplace("匝数"), n);
            // x is the radial width of the winding; it lies on both sides of
            // the opening.
            const double outer = (m_di + 2 * static_cast<double>(*x)) * kCmPerInch;
            if (!std::isfinite(outer))
                return GapStop(TurnGap {}, n);
            m_out.outerDiameter = Labelled(m_in.outerPrefix, outer);
            m_out.spiral = Dimensions({n, gap.s}, outer);
            m_accepted = true;
        }
        return std::nullopt;
    }

    // One to ten turns; every candidate goes on the list, the first that fits
    // with a gap ends the search.
    std::optional<Stop> TurnSearch()
    {
        // The list is extended in place, so after every pass it is the text
        // the window shows.
        std::string& list = m_out.candidates.emplace(m_in.candidatesPrefix);
        list.reserve(list.size() + kMostTurns * 48);
        m_candidates.reserve(kMostTurns);
        std::int16_t n = 0;
        for (std::int16_t pass = 1; pass <= kMostTurns; ++pass) {
            n = static_cast<std::int16_t>(n + 1);
            const TurnGap gap = SolveGap(n, m_l, m_w, m_di);
            if (gap.kind != TurnGapKind::Found)
                return GapStop(gap, n);
            AppendCandidate(list, n, gap.s * kCmPerInch);
            m_candidates.push_back({n, gap.s});

            if (gap.s > 0 && gap.s < (m_dmax - m_di) / n) {
                m_out.gap = Labelled("匝间距", gap.s * kCmPerInch);
                AppendSigned(m_out.turns.emplace("匝数"), n);
                const auto outer = OuterDiameterCm({n, gap.s});
                if (!outer)
                    return GapStop(TurnGap {}, n);
                m_out.outerDiameter = Labelled(m_in.outerPrefix, *outer);
                m_out.spiral = Dimensions({n, gap.s}, *outer);
                m_accepted = true;
                return std::nullopt;
            }
        }
        return Stop {Stop::NoTurnCount};
    }

    SpiralDimensions Dimensions(const Candidate& c, double outerCm) const
    {
        return {c.n, m_diCm, c.s * kCmPerInch, static_cast<double>(m_w) * kCmPerInch, outerCm};
    }

    // The inner diameter plus the radial width of the winding on each side.
    std::optional<double> OuterDiameterCm(const Candidate& c) const
    {
        const auto y = StoreSingle((static_cast<double>(m_w) + c.s) * c.n);
        if (!y)
            return std::nullopt;
        const double outer = (m_di + 2 * static_cast<double>(*y)) * kCmPerInch;
        if (!std::isfinite(outer))
            return std::nullopt;
        return outer;
    }

    Stop GapStop(const TurnGap& gap, std::int16_t n) const
    {
        if (gap.kind == TurnGapKind::NoRealSpiral)
            return Stop {Stop::NoRealSpiral, n};
        return OutOfRange(Concat("匝数 ", TurnsReading(n), " 时算出的匝间距", kOutOfRange),
            Concat(kDiameterField, "以及决定 L2 的", kL2Fields));
    }

    std::string BankLine() const { return Concat(kBankBefore, m_in.series, kBankBetween, m_in.parallel, kBankAfter); }

    std::string ClosingMessage() const
    {
        const std::string& sep = m_in.separator;
        return Concat(kDone, sep, BankLine(), sep, kAssemble, sep, kTuning);
    }

    // Names the outer diameter's limit, the first time with where it comes from.
    class LimitNamer {
    public:
        explicit LimitNamer(const SpiralDesign& design)
            : m_design(design)
        {
        }
        std::string operator()()
        {
            std::string text = Concat("外径上限 ", CmReading(m_design.m_dmax));
            if (!m_explained)
                Append(text, "（次级绕线高度的 ", OuterLimitShare(), " 倍）");
            m_explained = true;
            return text;
        }

    private:
        const SpiralDesign& m_design;
        bool m_explained = false;
    };

    // What stopped the design, and what to change for the next one.
    struct Why {
        std::string what;
        std::string fix;
    };

    static constexpr std::string_view kRaiseL2
        = "重新设计时可以：在第二步用更大的顶端（增大 C1），"
          "在第三步减小电容组容量 C2（电源电流越小、电压越高，C2 越小），"
          "或者选用直径更小的次级线圈；前两项使 L2 变大，后一项使蚊香的内径变小。";

    bool LimitBelowOpening() const { return HaveDimensions() && m_dmax <= m_di; }

    std::string TooSmall() const
    {
        return Concat(
            "L2 只有 ", ReadingOf(m_l2, "uH"), "，太小了，在内径 ", InnerCm(), "（与次级一样宽）的情况下绕不成");
    }

    // No turn count from 1 to 10 gives a spiral within the limit.
    Why NoTurnCount(LimitNamer& limit) const
    {
        if (LimitBelowOpening())
            return {Concat(limit(), "比蚊香的内径 ", InnerCm(), "（与次级一样宽）还小，匝数从 ", TurnRange(),
                        " 都放不下。"),
                "重新设计时可以：在第一步把次级绕得更高，使外径上限大于内径，或者选用直径更小的次级线圈。"};
        if (m_l2 == 0)
            return {Concat("L2 为 0，说明 L1 或 C1 为 0，这样的初级线圈绕不出来：匝数从 ", TurnRange(),
                        " 算出的匝间距都小于 0，匝与匝会重叠。"),
                "重新设计时请确认第一步算出了电感量，第二步点了“计算”算出顶端电容（重新设定后要再点一次），"
                "参数表上的 C1 和 L2 都不应为 0。"};
        if (!Nearest())
            return {Concat(TooSmall(), "蚊香：匝数从 ", TurnRange(), " 算出的匝间距都不大于 0，匝与匝会重叠。"),
                std::string(kRaiseL2)};
        if (m_candidates.back().s > 0) {
            // Even the most turns stand too wide apart: a smaller L2 brings them in.
            std::string what
                = Concat("匝数从 ", TurnRange(), " 都试过了，没有一种蚊香能绕在", limit(), "以内：L2 较大，即使绕 ",
                    std::to_string(kMostTurns), " 匝，匝间距仍然太宽。上边的列表是各匝数算出的匝间距，仅供参考。");
            return {std::move(what),
                "重新设计时可以：在第一步把次级绕得更高（外径上限随之变大），或者减小 L2，使蚊香更紧凑。"
                "L2 = L1×C1÷C2，可以在第二步用小一些的顶端（减小 C1），或者在第三步换用输出电流更大、"
                "电压更低的电源（C2 随之变大）。"};
        }
        std::string what = Concat("匝数从 ", TurnRange(), " 都试过了，没有一种蚊香能绕在", limit(),
            "以内。上边的列表是各匝数算出的匝间距，仅供参考。");
        return {std::move(what),
            "重新设计时可以：在第一步把次级绕得更高（外径上限随之变大），或者改变 L2。"
            "L2 越小，同样匝数的蚊香越紧凑，但太小时匝与匝会重叠；L2 = L1×C1÷C2，"
            "可以改变第二步的顶端大小，或者在第三步换用输出电流、电压不同的电源"
            "（C2 与电流成正比，与电压成反比）。"};
    }

    // The spiral's inductance formula has no real solution at some turn count.
    Why NoRealSpiral(const Stop& stop) const
    {
        std::string what
            = Concat(TooSmall(), " ", TurnsReading(stop.turns), " 匝的蚊香（电感公式没有实数解），计算到此为止。");
        // Two turns were tried before the search, so a search that meets
        // this has listed at least two candidates.
        if (!m_candidates.empty())
            Append(what, "匝数 1 到 ", TurnsReading(m_candidates.back().n), " 的蚊香都不合适，见上边的列表。");
        return {std::move(what), std::string(kRaiseL2)};
    }

    Why WhyStopped(const Stop& stop, LimitNamer& limit) const
    {
        switch (stop.kind) {
        case Stop::NoTurnCount:
            return NoTurnCount(limit);
        case Stop::NoRealSpiral:
            return NoRealSpiral(stop);
        case Stop::ZeroC2:
            return {"电容组容量 C2 为 0，无法算出初级电感 L2。",
                Concat("请重新运行向导，在", kC2Fields, "中填写电源的实际数值，再计算电容组。")};
        case Stop::OutOfRange:
            return {Concat(stop.what, "，计算到此为止。"), Concat("重新设计时请检查", stop.where, "。")};
        }
        return {};
    }

    // The message of a design that stopped: what stopped it, the nearest
    // spiral that could be wound, what to change, and the bank all the same.
    std::string Explain(const Stop& stop) const
    {
        const std::string& sep = m_in.separator;
        LimitNamer limit(*this);
        const Why why = WhyStopped(stop, limit);
        std::string text = Concat("初级蚊香没有设计完成：", why.what);
        if (const auto nearest = Nearest())
            Append(text, sep, "最接近可绕制的是匝数 ", TurnsReading(nearest->n), "、匝间距 ", CmReading(nearest->s),
                " 的蚊香，外径 ", ReadingOf(*OuterDiameterCm(*nearest), "cm"), "，超出了", limit(),
                "。如果放得下这么大的初级线圈，也可以照此绕制。");
        Append(text, sep, why.fix);
        if (stop.kind == Stop::NoRealSpiral && LimitBelowOpening())
            Append(text, "另外，", Then(limit(), "比内径还小，还需要在第一步把次级绕得更高。"));
        if (m_haveL2)
            Append(text, sep, "电容组不受影响：", BankLine());
        return text;
    }

    // The listed candidate with a gap whose spiral is smallest across.
    std::optional<Candidate> Nearest() const
    {
        std::optional<Candidate> best;
        std::optional<double> bestOuter;
        for (const Candidate& c : m_candidates) {
            if (!(c.s > 0))
                continue;
            const auto outer = OuterDiameterCm(c);
            if (outer && (!bestOuter || *outer < *bestOuter)) {
                best = c;
                bestOuter = outer;
            }
        }
        return best;
    }

    bool HaveDimensions() const { return m_out.innerDiameter.has_value(); }
    std::string InnerCm() const { return ReadingOf(m_diCm, "cm"); }

    const PrimarySpiralInputs& m_in;
    PrimarySpiralOutputs m_out;
    double m_l2 = 0;
    bool m_haveL2 = false;
    float m_dmax = 0;
    double m_di = 0;
    double m_diCm = 0;
    float m_l = 0;
    const float m_w = static_cast<float>(kPrimaryWireInches);
    bool m_accepted = false;
    std::vector<Candidate> m_candidates;
};

} // namespace

std::optional<float> GapForTurns(std::int16_t n, float l, float w, double di)
{
    const TurnGap gap = SolveGap(n, l, w, di);
    if (gap.kind != TurnGapKind::Found)
        return std::nullopt;
    return gap.s;
}

PrimarySpiralOutputs ComputePrimarySpiral(const PrimarySpiralInputs& in) { return SpiralDesign(in).Run(); }

void AppendCandidate(std::string& list, std::int16_t turns, double gapCm)
{
    // Put together in place and appended once: the search writes one for
    // every number of turns it tries.
    constexpr std::string_view kTurns = "匝数[", kGap = "]匝间距[", kEnd = "cm]";
    char entry[kTurns.size() + kGap.size() + kEnd.size() + kCandidateSeparator.size() + 2 * kNumberTextRoom];
    char* at = std::copy(kTurns.begin(), kTurns.end(), entry);
    at = WriteSigned(turns, at);
    at = std::copy(kGap.begin(), kGap.end(), at);
    at = WriteSigned(gapCm, at);
    at = std::copy(kEnd.begin(), kEnd.end(), at);
    at = std::copy(kCandidateSeparator.begin(), kCandidateSeparator.end(), at);
    list.append(entry, static_cast<std::size_t>(at - entry));
}

std::vector<std::string_view> CandidateEntries(std::string_view list)
{
    std::vector<std::string_view> entries;
    while (!list.empty()) {
        const std::size_t end = list.find(kCandidateSeparator);
        std::string_view entry = list.substr(0, end);
        while (!entry.empty() && (entry.front() == ' ' || entry.front() == '\t'))
            entry.remove_prefix(1);
        while (!entry.empty() && (entry.back() == ' ' || entry.back() == '\t'))
            entry.remove_suffix(1);
        if (!entry.empty())
            entries.push_back(entry);
        if (end == std::string_view::npos)
            break;
        list.remove_prefix(end + kCandidateSeparator.size());
    }
    return entries;
}

double FlatSpiralInductanceUH(double innerIn, double pitchIn, double turns)
{
    const double width = turns * pitchIn;
    const double meanRadius = (innerIn + width) / 2;
    return meanRadius * meanRadius * turns * turns / (8 * meanRadius + 11 * width);
}

std::optional<SpiralReach> ReachOfSpirals(double innerIn, double limitIn)
{
    // The search's limits as it applies them: N turns of its wire, the pitch
    // p taken from the larger root of Wheeler's L = A²N²/(8A + 11B),
    // A = (Di + Np)/2, B = Np (Wheeler 1928), and the gap p − w above nothing
    // and below the room between the opening and the outer-diameter limit
    // shared among the turns. On the larger root L grows with p, from its
    // least value at 11B = 7A, that is p = 7·Di/(15N); the search stops at
    // once when two turns have no real root, which they have from
    // L = 44·4·Di/900 up.
    const double wireIn = static_cast<double>(static_cast<float>(kPrimaryWireInches));
    const double twoTurnsReal = 44.0 * 4 * innerIn / 900;
    std::optional<SpiralReach> reach;
    for (int n = 1; n <= kMostTurns && innerIn >= 0 && limitIn > innerIn && std::isfinite(limitIn); ++n) {
        const double low = std::max(wireIn, 7 * innerIn / (15 * n));
        const double high = wireIn + (limitIn - innerIn) / n;
        if (!(low < high))
            continue;
        const double top = FlatSpiralInductanceUH(innerIn, high, n);
        const double bottom = std::max(FlatSpiralInductanceUH(innerIn, low, n), twoTurnsReal);
        if (!(bottom < top))
            continue;
        if (!reach)
            reach = SpiralReach {bottom, n, top, n};
        if (bottom < reach->leastUH) {
            reach->leastUH = bottom;
            reach->leastTurns = n;
        }
        if (top > reach->mostUH) {
            reach->mostUH = top;
            reach->mostTurns = n;
        }
    }
    return reach;
}

} // namespace coil

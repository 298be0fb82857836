#include "design/report/strip.h"

#include "design/analysis/field_analysis.h"
#include "design/text/numtext.h"
#include "design/text/units.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>

namespace coil {
namespace {

// Labels closer than this (mm) would run into each other.
constexpr double kLabelSpacingMm = 3.2;

std::string PageName(int page) { return "第 " + std::to_string(page) + " 页"; }

// The marks from `first` to `last`: "11", "11、12", "11 至 14".
std::string MarkRange(int first, int last)
{
    const std::string from = std::to_string(first);
    if (last == first)
        return from;
    return from + (last == first + 1 ? "、" : " 至 ") + std::to_string(last);
}

} // namespace

std::optional<StripPlan> PlanStrip(const SpiralDimensions& spiral, std::optional<double> tapTurns, int turnsToWind)
{
    if (spiral.turns < 1)
        return std::nullopt;
    StripPlan plan;
    plan.drawnTurns = spiral.turns;
    plan.turns = std::max(spiral.turns, turnsToWind);
    if (tapTurns && std::isfinite(*tapTurns) && *tapTurns >= 0 && *tapTurns <= plan.turns)
        plan.tapTurns = tapTurns;
    plan.innerMm = spiral.innerCm * 5;
    plan.wireMm = spiral.wireCm * units::kMmPerCm;
    plan.gapMm = spiral.gapCm * units::kMmPerCm;
    // The wire crosses the strip at its last mark after its last whole turn;
    // the strip reaches past that wire's edge, and at least to the outer
    // diameter.
    plan.outerMm = std::max(spiral.outerCm * 5, plan.MarkMm(plan.turns) + plan.wireMm / 2 + kStripEndClearanceMm);
    const bool sound = std::isfinite(plan.innerMm) && std::isfinite(plan.wireMm) && std::isfinite(plan.gapMm)
        && std::isfinite(plan.outerMm) && plan.innerMm >= 0 && plan.wireMm > 0 && plan.gapMm >= 0;
    if (!sound)
        return std::nullopt;
    const double length = plan.outerMm - plan.innerMm;
    const double pages = length <= kStripLongestMm
        ? 1
        : 1 + std::ceil((length - kStripLongestMm) / (kStripLongestMm - kStripOverlapMm));
    if (!(pages <= kMostSheetPages))
        return plan;
    for (double from = plan.innerMm;;) {
        const double to = std::min(from + kStripLongestMm, plan.outerMm);
        plan.pieces.push_back({from, to});
        if (to >= plan.outerMm)
            break;
        from = to - kStripOverlapMm;
    }
    return plan;
}

double StripPlan::ConductorMm(double turns) const
{
    // Along r = r0 + b·θ the length is ∫ √(r² + b²) dθ, with a closed form
    // in r; b is the pitch a radian.
    const double b = PitchMm() / (2 * std::numbers::pi);
    const double r0 = MarkMm(0);
    const double r1 = RadiusAtMm(std::max(turns, 0.0));
    if (!(b > 0))
        return 0;
    const auto primitive = [b](double r) { return (r * std::hypot(r, b) + b * b * std::asinh(r / b)) / (2 * b); };
    return primitive(r1) - primitive(r0);
}

std::string CmOfMm(double mm) { return ReadingOf(mm / units::kMmPerCm); }

TapPlace TapPlaceOf(double tapTurns)
{
    const double hundredths = std::round(std::clamp(tapTurns, 0.0, 1e9) * 100);
    const double mark = std::floor(hundredths / 100);
    return {static_cast<int>(mark), static_cast<int>(hundredths - mark * 100)};
}

std::string TurnsText(const TapPlace& place)
{
    std::string text = std::to_string(place.mark);
    if (place.hundredths > 0) {
        text += '.';
        text += static_cast<char>('0' + place.hundredths / 10);
        if (place.hundredths % 10 != 0)
            text += static_cast<char>('0' + place.hundredths % 10);
    }
    return text;
}

TapMark TapMarkOf(const StripPlan& plan, double tapTurns)
{
    const double turns = std::clamp(tapTurns, 0.0, static_cast<double>(plan.turns));
    const double nearest = std::round(turns);
    const double tenths = std::round((turns - nearest) * plan.PitchMm() * 10);
    return {static_cast<int>(nearest), static_cast<int>(std::clamp(tenths, -1e9, 1e9))};
}

std::string MmText(int tenthsOfMm)
{
    const int tenths = std::abs(tenthsOfMm);
    std::string text = std::to_string(tenths / 10);
    if (tenths % 10 != 0) {
        text += '.';
        text += static_cast<char>('0' + tenths % 10);
    }
    return text;
}

namespace {

// The tap as the legend tells it: by the mark nearest to it along the
// strip, then by the conductor from the inner end and the turns wound to it.
std::string TapLine(const StripPlan& plan, double tapTurns)
{
    const TapMark nearest = TapMarkOf(plan, tapTurns);
    const std::string mark = std::to_string(nearest.mark);
    const std::string at = "半径 " + CmOfMm(plan.RadiusAtMm(tapTurns)) + " cm";
    std::string line = "红线：抽头";
    if (nearest.tenthsOfMm == 0)
        line += "正在 " + mark + " 号刻线上（" + at + "）";
    else if (nearest.tenthsOfMm < 0)
        line
            += "在 " + mark + " 号刻线前 " + MmText(nearest.tenthsOfMm) + " mm（从这条刻线沿支架向内端量，" + at + "）";
    else
        line
            += "在 " + mark + " 号刻线后 " + MmText(nearest.tenthsOfMm) + " mm（从这条刻线沿支架向外端量，" + at + "）";
    const bool beyondTheDrawing = nearest.tenthsOfMm == 0 ? nearest.mark > plan.drawnTurns : tapTurns > plan.drawnTurns;
    if (beyondTheDrawing)
        line += "，在虚线的多绕部分";
    line += "：";
    if (nearest.tenthsOfMm == 0 && nearest.mark == 0) {
        line += "就是导线的内端";
    } else {
        line += "从内端沿导线量 " + std::to_string(std::llround(plan.ConductorMm(tapTurns))) + " mm，";
        if (nearest.tenthsOfMm == 0)
            line += "即绕满 " + mark + " 匝的地方";
        else
            line += "即从内端起绕 " + TurnsText(TapPlaceOf(tapTurns)) + " 圈，在第 "
                + std::to_string(nearest.tenthsOfMm < 0 ? nearest.mark : nearest.mark + 1) + " 匝上";
    }
    line += "。初级在这里与谐振频率相符";
    return line;
}

} // namespace

StripPageTexts StripPage(const StripPlan& plan, std::size_t k, int firstPage, const SpiralTexts& spiral)
{
    const StripPiece& piece = plan.pieces[k];
    const std::size_t count = plan.pieces.size();
    const int page = firstPage + static_cast<int>(k);
    StripPageTexts t;
    t.title = "初级蚊香支架模板（1:1）";
    const std::string between = "半径 " + CmOfMm(piece.fromMm) + " cm 至 " + CmOfMm(piece.toMm) + " cm";
    t.part = count == 1 ? "整条支架：" + between
                        : "第 " + std::to_string(k + 1) + " 段，共 " + std::to_string(count) + " 段：" + between;
    t.turnHeading = "刻线号";
    t.radiusHeading = "半径(cm)";

    if (k > 0) {
        t.innerEnd = "接" + PageName(page - 1);
        t.glue = "粘贴区";
        t.alignments.push_back({plan.JoinMm(k - 1),
            "对齐线 " + std::to_string(k) + "（半径 " + CmOfMm(plan.JoinMm(k - 1)) + " cm）：把" + PageName(page - 1)
                + "剪下的一端对准此线，盖住灰色粘贴区后粘牢"});
    } else {
        t.innerEnd = "内端 半径 " + CmOfMm(plan.innerMm) + " cm（靠次级线圈）";
    }
    if (k + 1 < count) {
        t.outerEnd = "接" + PageName(page + 1);
        t.cutOff = "剪掉";
        t.alignments.push_back({plan.JoinMm(k),
            "对齐线 " + std::to_string(k + 1) + "（半径 " + CmOfMm(plan.JoinMm(k)) + " cm）：沿此线剪断，接到"
                + PageName(page + 1) + "的对齐线 " + std::to_string(k + 1)});
    } else {
        t.outerEnd = "外端 半径 " + CmOfMm(plan.outerMm) + " cm";
    }

    // Labels as far apart as they stay readable, and the last mark's too when
    // it stands clear of the label before it.
    const double pitch = plan.PitchMm();
    const int every = pitch >= kLabelSpacingMm
        ? 1
        : static_cast<int>(std::min(1000.0, std::ceil(kLabelSpacingMm / std::max(pitch, 0.001))));
    for (int turn = 0; turn <= plan.turns; ++turn) {
        const double radius = plan.MarkMm(turn);
        if (radius < piece.fromMm || radius > piece.toMm)
            continue;
        const bool last = turn == plan.turns;
        const bool labelled = turn % every == 0 || (last && (turn % every) * pitch >= kLabelSpacingMm);
        t.marks.push_back({radius, labelled ? std::to_string(turn) : std::string(),
            labelled ? CmOfMm(radius) : std::string(), turn > plan.drawnTurns});
    }
    if (plan.tapTurns) {
        const double radius = plan.RadiusAtMm(*plan.tapTurns);
        if (radius >= piece.fromMm && radius <= piece.toMm)
            t.tap = StripPageTexts::Mark {
                radius, "抽头 " + TurnsText(TapPlaceOf(*plan.tapTurns)) + " 匝", CmOfMm(radius)};
    }
    if (plan.turns > plan.drawnTurns || plan.tapTurns) {
        const std::string drawn = std::to_string(plan.drawnTurns);
        t.legend.push_back("实线：0 至 " + drawn + " 号刻线，图纸上的 " + drawn + " 匝");
        if (plan.turns > plan.drawnTurns) {
            const std::string marks = MarkRange(plan.drawnTurns + 1, plan.turns);
            t.legend.push_back("虚线：按场模型预测的谐振频率多绕的 " + std::to_string(plan.turns - plan.drawnTurns)
                + " 匝（" + marks + " 号刻线），使抽头能上下调 " + TapRangeText());
        }
        if (plan.tapTurns)
            t.legend.push_back(TapLine(plan, *plan.tapTurns));
    }

    t.scaleHeading = "校准尺：下面的黑条长 100 mm";
    t.scaleFrom = "0";
    t.scaleTo = "100 mm";
    t.printHint = "打印时请选择实际大小（100%）";
    t.printAdvice = "不要选“适合页面”或任何缩放。打印后用尺子量一下黑条：正好 100 mm，模板才准。";
    t.spiralHeading = "蚊香（与第 1 页的图纸相同）";
    t.spiralLines = {spiral.turns, spiral.gap, spiral.wire, spiral.inner, spiral.outer,
        "相邻刻线相距（线径 + 匝间距）约 " + ReadingOf(pitch) + " mm，沿支架量"};
    t.useHeading = "用法";
    t.use = "左边是一根支架条，从内端（靠次级线圈的一端）向外。每条横线是导线中心经过支架的位置，圆圈是导线的粗细；"
            "横线旁的号数是从内端绕满的匝数：导线从 0 号刻线起绕，每绕满一圈回到支架，就到下一号刻线。"
            "沿外框剪下，贴在木条、亚克力条等绝缘支架上，照横线钻孔或开槽，再从内端起把导线一匝一匝卡进去。"
            "通常做 4 到 8 根同样的支架，沿圆周均匀排开。";
    if (count > 1)
        t.use += "支架条太长，一页放不下，分成 " + std::to_string(count)
            + " 段：每段在对齐线处剪断，剪口对准下一段的同号对齐线，盖住灰色粘贴区粘牢；两段重叠处的横线应该对齐。";
    return t;
}

} // namespace coil

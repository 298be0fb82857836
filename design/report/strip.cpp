#include "design/report/strip.h"

#include "design/analysis/field_analysis.h"
#include "design/text/numtext.h"
#include "design/text/units.h"

#include <algorithm>
#include <cmath>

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
    std::optional<TapPlace> tap;
    if (plan.tapTurns)
        tap = TapPlaceOf(*plan.tapTurns);
    if (tap) {
        const double radius = plan.RadiusAtMm(tap->Turns());
        if (radius >= piece.fromMm && radius <= piece.toMm)
            t.tap = StripPageTexts::Mark {radius, "抽头 " + TurnsText(*tap) + " 匝", CmOfMm(radius)};
    }
    if (plan.turns > plan.drawnTurns || tap) {
        const std::string drawn = std::to_string(plan.drawnTurns);
        t.legend.push_back("实线：0 至 " + drawn + " 号刻线，图纸上的 " + drawn + " 匝");
        if (plan.turns > plan.drawnTurns) {
            const std::string marks = MarkRange(plan.drawnTurns + 1, plan.turns);
            t.legend.push_back("虚线：按场模型预测的谐振频率多绕的 " + std::to_string(plan.turns - plan.drawnTurns)
                + " 匝（" + marks + " 号刻线），使抽头能上下调 " + TapRangeText());
        }
        if (tap) {
            const std::string mark = std::to_string(tap->mark);
            const std::string at = "半径 " + CmOfMm(plan.RadiusAtMm(tap->Turns())) + " cm";
            const bool beyondTheDrawing = tap->Turns() > plan.drawnTurns;
            std::string line = "红线：抽头";
            if (tap->hundredths == 0)
                line += "正在 " + mark + " 号刻线上（" + at + "）";
            else
                line += "在 " + mark + " 号刻线外 " + CmOfMm(tap->hundredths / 100.0 * pitch) + " cm（沿支架量，" + at
                    + "）";
            if (beyondTheDrawing)
                line += "，在虚线的多绕部分";
            line += "：";
            const std::string part = ReadingOf(tap->hundredths / 100.0);
            if (tap->mark == 0)
                line += tap->hundredths == 0 ? "就是导线的内端"
                                             : "导线从内端的 0 号刻线起绕 " + part + " 圈，还在第 1 匝上";
            else if (tap->hundredths == 0)
                line += "导线从内端起绕满 " + mark + " 匝的地方";
            else
                line += "导线从内端起绕满 " + mark + " 匝、过 " + mark + " 号刻线后再绕 " + part + " 圈，在第 "
                    + std::to_string(tap->mark + 1) + " 匝上";
            line += "。初级在这里与谐振频率相符";
            t.legend.push_back(std::move(line));
        }
    }

    t.scaleHeading = "校准尺：下面的黑条长 100 mm";
    t.scaleFrom = "0";
    t.scaleTo = "100 mm";
    t.printHint = "打印时请选择实际大小（100%）";
    t.printAdvice = "不要选“适合页面”或任何缩放。打印后用尺子量一下黑条：正好 100 mm，模板才准。";
    t.spiralHeading = "蚊香（与第 1 页的图纸相同）";
    t.spiralLines = {spiral.turns, spiral.gap, spiral.wire, spiral.inner, spiral.outer,
        "相邻刻线相距（线径 + 匝间距）约 " + CmOfMm(pitch) + " cm"};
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

#include "design/report/analysis_lines.h"

#include "design/text/concat.h"
#include "design/text/numtext.h"
#include "design/text/units.h"

#include <algorithm>

namespace coil {
namespace {

using namespace figure_names;
using namespace units;

struct FigureRow {
    std::string_view label;
    std::string_view unit;
};

// A sentence of the analysis as the report reads it. The command line's
// JSON keeps the wizard's own sentences as they always were (" uH", the
// recorded answers hold them byte for byte); the report, which writes every
// figure's unit as µH, writes theirs so too.
std::string MicrohenryAsMu(std::string text)
{
    for (std::size_t at = text.find(" uH"); at != std::string::npos; at = text.find(" uH", at + 1))
        text.replace(at + 1, 1, "µ");
    return text;
}

void AddFigure(std::vector<ReportLine>& lines, FigureRow row, const std::optional<double>& value)
{
    lines.push_back({std::string(row.label),
        value ? ReadingOf(*value) + (row.unit.empty() ? "" : " ") + std::string(row.unit) : "—", 1});
}

// A top load is in place: one chosen, and for the second step's sphere,
// one the step worked out.
bool Loaded(const FieldFigures& f)
{
    return f.construction.topLoad == TopLoadShape::Toroid
        || (f.construction.topLoad == TopLoadShape::Sphere && f.sphereDiameterCm);
}

// How the coil stands, as the field model took it.
void AddConstruction(std::vector<ReportLine>& lines, const FieldFigures& f)
{
    const Construction& c = f.construction;
    lines.push_back({"实际结构（场模型）", "", 0});
    lines.push_back({"次级下端离地面", ReadingOf(c.baseHeightCm, "cm"), 1});
    std::string topLoad;
    switch (c.topLoad) {
    case TopLoadShape::Sphere:
        topLoad = !f.sphereDiameterCm ? "没有（第二步没有算出球体）"
            : c.sphereDiameterCm      ? "金属球，直径 " + ReadingOf(*f.sphereDiameterCm, "cm")
                                      : "第二步的金属球，直径 " + ReadingOf(*f.sphereDiameterCm, "cm");
        break;
    case TopLoadShape::Toroid:
        topLoad = "环形，外径 " + ReadingOf(c.majorDiameterCm, "cm") + "，管径 " + ReadingOf(c.minorDiameterCm, "cm");
        break;
    case TopLoadShape::None:
        topLoad = "没有（裸次级）";
        break;
    }
    lines.push_back({"顶端电极", topLoad, 1});
    if (c.topLoad != TopLoadShape::None)
        lines.push_back({"次级上端到顶端电极", ReadingOf(c.topLoadGapCm, "cm"), 1});
    lines.push_back({"初级平面",
        !c.primary                   ? "不在原位（不计入）"
            : c.primaryHeightCm == 0 ? "与次级下端齐平"
                                     : "次级下端以下 " + ReadingOf(-c.primaryHeightCm, "cm"),
        1});
    lines.push_back({"初级导线（铜管）的直径", ReadingOf(c.primaryConductorDiameterMm, "mm"), 1});
    if (c.rail)
        lines.push_back({"接地环",
            Concat("直径 ", ReadingOf(c.rail->diameterCm, "cm"), "，离地 ", ReadingOf(c.rail->heightCm, "cm"),
                "，管径 ", ReadingOf(c.rail->tubeDiameterCm, "cm")),
            1});
    if (c.ceilingHeightCm)
        lines.push_back({"天花板离地面", ReadingOf(*c.ceilingHeightCm, "cm"), 1});
    if (c.wallDistanceCm)
        lines.push_back({"到最近的墙（按一周的接地圆筒计算）", ReadingOf(*c.wallDistanceCm, "cm"), 1});
}

void AddField(std::vector<ReportLine>& lines, const FieldFigures& f)
{
    AddConstruction(lines, f);
    lines.push_back({"谐振（场模型）", "", 0});
    if (Loaded(f)) {
        AddFigure(lines, {"谐振频率（带顶端）", "kHz"}, Converted(f.frequencyHz, ToKilo));
        AddFigure(lines, {"不带顶端的谐振频率", "kHz"}, Converted(f.bareFrequencyHz, ToKilo));
        AddFigure(lines, {"第二个谐振频率（带顶端）", "kHz"}, Converted(f.secondModeHz, ToKilo));
        AddFigure(lines, {"等效电容（带顶端）", "pF"}, Converted(f.effectiveCapacitanceF, ToPico));
        AddFigure(lines, {"不带顶端的等效电容", "pF"}, Converted(f.bareCapacitanceF, ToPico));
        AddFigure(lines, {"顶端电极单独的电容", "pF"}, Converted(f.topLoadCapacitanceF, ToPico));
    } else {
        AddFigure(lines, {"谐振频率（裸次级）", "kHz"}, Converted(f.frequencyHz, ToKilo));
        AddFigure(lines, {"第二个谐振频率（裸次级）", "kHz"}, Converted(f.secondModeHz, ToKilo));
        AddFigure(lines, {"等效电容（裸次级）", "pF"}, Converted(f.effectiveCapacitanceF, ToPico));
    }
    // Only where the construction has them.
    if (f.roomShiftPercent)
        AddFigure(lines, {"房间（天花板和墙）使谐振频率变化", "%"}, f.roomShiftPercent);
    if (f.railShiftPercent)
        AddFigure(lines, {"接地环使谐振频率变化", "%"}, f.railShiftPercent);
    if (f.calibratedFrequencyHz) {
        AddFigure(lines, {"实测的裸次级谐振频率", "kHz"}, Converted(f.measuredBareFrequencyHz, ToKilo));
        AddFigure(lines, {"按实测校正的谐振频率", "kHz"}, Converted(f.calibratedFrequencyHz, ToKilo));
        AddFigure(lines, {"按实测校正的等效电容", "pF"}, Converted(f.calibratedEffectiveCapacitanceF, ToPico));
    }
    lines.push_back({"初级调谐（场模型）", "", 0});
    AddFigure(lines, {"按图纸实际组成的电容组", "nF"}, Converted(f.bankAsBuiltF, ToNano));
    AddFigure(lines, {"按预测频率初级需要的电感 L2（实际电容组）", "µH"}, Converted(f.l2TunedH, ToMicro));
    if (f.detuningForC2Percent)
        AddFigure(lines, {"若按 C2 调谐，初级比次级高出", "%"}, f.detuningForC2Percent);
    AddFigure(lines, {"图纸上蚊香的电感（按实际导线）", "µH"}, Converted(f.drawnInductanceH, ToMicro));
    AddFigure(lines, {"抽头位置（从内端数）", "匝"}, f.tapTurns);
    const std::string toWind = Concat("应绕匝数（抽头可上下调 ", TapRangeText(), "）");
    AddFigure(lines, {toWind, "匝"}, f.turnsToWind);
    AddFigure(lines, {"耦合系数 k（绕到抽头的匝）", ""}, f.coupling);
}

// How the coil runs: the supply against its bank, the gap, the bank's
// currents and one bang.
void AddOperationLines(std::vector<ReportLine>& lines, const OperationFigures& o)
{
    lines.push_back({"电源与火花隙", "", 0});
    if (o.supply) {
        const SupplyFigures& s = *o.supply;
        AddFigure(lines, {"与变压器谐振的电容 C_res", "nF"}, ToNano(s.resonantCapacitanceF));
        AddFigure(lines, {"电容组 C2 / C_res", ""}, s.bankRatio);
        AddFigure(lines, {"大于谐振的电容（静态和同步火花隙常用）", "nF"}, ToNano(s.largerThanResonantF));
        AddFigure(lines, {"变压器输出端的安全间隙", "mm"}, s.safetyGapMm);
        if (s.windingOhm > 0)
            AddFigure(lines, {"变压器输出绕组的电阻", "Ω"}, s.windingOhm);
        else
            lines.push_back({"变压器的损耗", "没有给出绕组电阻，按无损耗计算（实际的电压和功率会低一些）", 1});
    }
    if (o.gap) {
        const GapFigures& g = *o.gap;
        AddFigure(lines, {"火花隙按所设的击穿电压（各间隙之和）", "V"}, g.breakdownVoltageV);
        if (g.leastFiringVoltageV && g.mostFiringVoltageV) {
            AddFigure(lines, {"通常的点火电压（通电后第一秒）", "V"}, g.firingVoltageV);
            lines.push_back({"点火电压的范围",
                Concat(ReadingOf(*g.leastFiringVoltageV), " 到 ", ReadingOf(*g.mostFiringVoltageV, "V")), 1});
        }
        AddFigure(lines, {"每秒放电次数", "次"}, g.breaksPerSecond);
        AddFigure(lines, {"每次放电的能量", "J"}, g.bangEnergyJ);
        AddFigure(lines, {"火花隙的功率", "W"}, g.powerW);
        AddFigure(lines, {"电源送出的功率", "W"}, g.supplyPowerW);
        AddFigure(lines, {"运行时电容组和变压器上的最高电压", "V"}, g.highestBankVoltageV);
        AddFigure(lines, {"火花隙不放电时的最高电压", "V"}, g.voltageWithoutFiringV);
        AddFigure(lines, {"放电后电容组剩下的电压（火花隙在第一个缺口熄灭）", "%"}, ToPercent(g.residualShare));
        if (g.twiceACycleVoltageV)
            AddFigure(lines, {"每个市电周期放电两次的最高击穿电压", "V"}, g.twiceACycleVoltageV);
        lines.push_back({"火花长度（Freau 的经验估计）",
            Concat(ReadingOf(g.sparkLengthLowCm), " 到 ", ReadingOf(g.sparkLengthHighCm, "cm")), 1});
    }
    if (!o.supply && !o.gap)
        lines.push_back({"无法计算，见下面的注意", "", 1});
    if (o.bankCurrents) {
        const BankCurrentFigures& b = *o.bankCurrents;
        lines.push_back({"电容组的电流", "", 0});
        AddFigure(lines, {"初级的峰值电流", "A"}, b.peakCurrentA ? b.peakCurrentA : std::optional(b.peakCurrentBoundA));
        AddFigure(lines, {"每串电容的有效值电流", "A"}, b.rmsCurrentPerStringA);
        AddFigure(lines, {"每个电容的最大 dv/dt", "V/µs"}, b.peakDvDtVPerUs);
        if (b.bleederOhm) {
            AddFigure(lines, {"每个电容并联的泄放电阻", "MΩ"}, ToMega(*b.bleederOhm));
            AddFigure(lines, {"泄放电阻的功率", "W"}, b.bleederWatts);
        } else {
            lines.push_back({"每个电容上不超过 50 V，不需要泄放电阻", "", 1});
        }
    }
    if (o.bang) {
        const bang::Bang& b = *o.bang;
        lines.push_back({"一次放电", "", 0});
        AddFigure(lines, {"顶端的峰值电压", "kV"}, ToKilo(b.secondaryPeakVoltageV));
        AddFigure(lines, {"无损耗时的上限 V·√(C2/C_eff)", "kV"}, ToKilo(b.losslessPeakVoltageV));
        AddFigure(lines, {"能量到达次级（第一个缺口）", "µs"},
            ToMicro(b.notches.empty() ? b.firstNotchS : b.notches.front().timeS));
        if (o.winding) {
            AddFigure(lines, {"此时绕线上相邻两匝间最大的电压", "V"}, o.winding->largestVoltsPerTurn);
            AddFigure(lines, {"沿绕线最大的电压梯度", "kV/cm"}, o.winding->largestKVPerCm);
            AddFigure(lines, {"梯度最大处离绕线下端", "cm"}, o.winding->steepestAtCm);
        }
        for (std::size_t i = 0; i < b.notches.size() && i < 3; ++i)
            lines.push_back({Concat("在第 ", std::to_string(i + 1), " 个缺口熄灭时留在初级的能量"),
                ReadingOf(ToPercent(b.notches[i].primaryEnergyJ / b.initialEnergyJ), "%"), 1});
    }
}

} // namespace

std::vector<ReportLine> AnalysisReport(const DesignAnalysis& a)
{
    std::vector<ReportLine> lines;
    if (!a.missing.empty())
        lines.push_back({a.missing, "", 0});
    lines.push_back({"次级线圈", "", 0});
    AddFigure(lines, {"匝数", "匝"}, a.secondary.turns);
    AddFigure(lines, {kHeight, "cm"}, a.secondary.heightCm);
    AddFigure(lines, {kAspect, ""}, a.secondary.aspectRatio);
    AddFigure(lines, {"漆包线长度", "m"}, a.secondary.wireLengthM);
    AddFigure(lines, {"自身电容（Medhurst）", "pF"}, a.secondary.selfCapacitancePF);
    lines.push_back({"谐振（向导估算）", "", 0});
    if (a.resonance) {
        AddFigure(lines, {kFrequency, "kHz"}, Converted(a.resonance->frequencyHz, ToKilo));
        AddFigure(lines, {kFrequencyWithSelf, "kHz"}, Converted(a.resonance->frequencyWithSelfCapacitanceHz, ToKilo));
        AddFigure(lines, {kL2WithSelf, "µH"}, a.resonance->l2WithSelfCapacitanceUH);
        AddFigure(lines, {kBareFrequency, "kHz"}, Converted(a.resonance->bareFrequencyHz, ToKilo));
    } else
        lines.push_back({"第二步还没有算出", "", 1});
    if (a.field)
        AddField(lines, *a.field);
    lines.push_back({"电容组", "", 0});
    if (a.bank) {
        AddFigure(lines, {kPeak, "V"}, a.bank->peakVoltageV);
        AddFigure(lines, {kRated, "V"}, a.bank->ratedVoltageV);
        AddFigure(lines, {kBang, "J"}, a.bank->bangEnergyJ);
        AddFigure(lines, {kSupply, "VA"}, a.bank->supplyVA);
    } else
        lines.push_back({"第三步还没有算出", "", 1});
    lines.push_back({"初级蚊香", "", 0});
    if (!a.missing.empty()) {
        lines.push_back({"还没有打开图纸", "", 1});
    } else if (a.primary) {
        AddFigure(lines, {"铜线长度（图纸上的匝数）", "m"}, a.primary->wireLengthM);
        if (a.field && a.field->wireLengthToWindM)
            AddFigure(lines, {"铜线长度（应绕的匝数）", "m"}, a.field->wireLengthToWindM);
    } else
        lines.push_back({"没有找到合适的匝数，见图纸下方的说明", "", 1});
    if (a.operation)
        AddOperationLines(lines, *a.operation);
    lines.push_back({"注意", "", 0});
    const OrderedWarnings warnings = WarningsInOrder(a);
    if (warnings.texts.empty())
        lines.push_back({"没有需要注意的地方", "", 1});
    for (const std::string& warning : warnings.texts)
        lines.push_back({"· " + warning, "", 1});
    return lines;
}

OrderedWarnings WarningsInOrder(const DesignAnalysis& a)
{
    // Safety first, then the others, each in the order they were found.
    OrderedWarnings out;
    out.texts.reserve(a.warnings.size() + 1);
    for (const std::size_t i : a.safetyWarnings)
        if (i < a.warnings.size())
            out.texts.push_back(MicrohenryAsMu(a.warnings[i]));
    out.safety = out.texts.size();
    for (std::size_t i = 0; i < a.warnings.size(); ++i)
        if (std::find(a.safetyWarnings.begin(), a.safetyWarnings.end(), i) == a.safetyWarnings.end())
            out.texts.push_back(MicrohenryAsMu(a.warnings[i]));
    if (a.unusableConstruction)
        out.texts.push_back(InWords(*a.unusableConstruction));
    if (a.field)
        for (const std::string& warning : a.field->warnings)
            out.texts.push_back(MicrohenryAsMu(warning));
    return out;
}

std::string AnalysisText(const DesignAnalysis& analysis)
{
    std::string text;
    for (const ReportLine& line : AnalysisReport(analysis)) {
        text.append(2 * static_cast<std::size_t>(line.indent), ' ');
        text += line.label;
        if (!line.value.empty())
            text += "：" + line.value;
        text += '\n';
    }
    return text;
}

} // namespace coil

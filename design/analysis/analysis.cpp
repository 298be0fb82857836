#include "design/analysis/analysis.h"

#include "design/steps/primary.h"
#include "design/text/concat.h"
#include "design/text/numtext.h"
#include "design/text/units.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace coil {
namespace {

using units::kCmPerWireUnit;

// Names of the figures, as the warnings and the report give them.
constexpr std::string_view kTurns = "次级匝数";
constexpr std::string_view kHeight = "绕线高度";
constexpr std::string_view kAspect = "高径比 H/D";
constexpr std::string_view kSecondaryWire = "次级漆包线长度";
constexpr std::string_view kSelfCapacitance = "次级自身电容";
constexpr std::string_view kFrequency = "谐振频率";
constexpr std::string_view kFrequencyWithSelf = "计入自身电容后的谐振频率";
constexpr std::string_view kL2WithSelf = "计入自身电容后所需的初级电感 L2";
constexpr std::string_view kBareFrequency = "不带顶端的次级自身谐振频率（Medhurst）";
constexpr std::string_view kPeak = "电源峰值电压";
constexpr std::string_view kRated = "电容组额定耐压";
constexpr std::string_view kBang = "每次放电的能量";
constexpr std::string_view kSupply = "电源功率";
constexpr std::string_view kPrimaryWire = "初级铜线长度";

// f = 1/(2π√(LC)) of L in µH and C in pF, in kHz.
double ResonanceKHz(double inductanceUH, double capacitancePF)
{
    return 1 / (2 * std::numbers::pi * std::sqrt(inductanceUH * 1e-6 * capacitancePF * 1e-12)) / 1000;
}

// "甲、乙和丙".
void AppendJoined(std::string& text, std::initializer_list<std::string_view> names)
{
    std::size_t i = 0;
    for (std::string_view name : names) {
        if (i > 0)
            text += i + 1 == names.size() ? "和" : "、";
        text += name;
        ++i;
    }
}

class Analyst {
public:
    explicit Analyst(const DesignModel& design)
        : m_design(design)
    {
    }

    DesignAnalysis Run()
    {
        Secondary();
        Resonance();
        Bank();
        Primary();
        StepsMissing();
        return std::move(m_out);
    }

private:
    // Sets `figure` when `value` is a number; otherwise says it went beyond
    // what can be worked out.
    void Set(std::optional<double>& figure, double value, std::string_view name)
    {
        if (std::isfinite(value))
            figure = value;
        else
            m_out.warnings.push_back(Concat(name, kOutOfRange, "，无法给出。"));
    }

    // Figures left out, and why.
    void Missing(std::initializer_list<std::string_view> names, std::string_view why)
    {
        std::string& warning = m_out.warnings.emplace_back("无法计算");
        AppendJoined(warning, names);
        Append(warning, "：", why, "。");
    }

    void Secondary()
    {
        // The secondary as its last calculation saw it, whatever its fields
        // hold now: the turns and height it stored, the diameter it read.
        const SecondaryStep& step = m_design.secondary();
        m_n = step.vars.secTurns;
        m_h = static_cast<double>(step.vars.secHeight) * kCmPerWireUnit;
        m_d = step.diameterCm;
        SecondaryFigures& out = m_out.secondary;
        Set(out.turns, m_n, kTurns);
        Set(out.heightCm, m_h, kHeight);

        const bool diameter = m_d > 0 && std::isfinite(m_d);
        const bool height = m_h > 0;
        if (!diameter)
            Missing(
                {kAspect, kSecondaryWire, kSelfCapacitance}, Concat("次级直径为 ", ReadingOf(m_d), " cm，应大于 0"));
        if (!height)
            Missing({kAspect, kSelfCapacitance}, Concat("绕线高度为 ", ReadingOf(m_h), " cm，应大于 0"));
        if (diameter && !(m_n > 0))
            Missing({kSecondaryWire}, Concat("绕的匝数为 ", ReadingOf(m_n), "，应大于 0"));

        if (diameter && height) {
            Set(out.aspectRatio, m_h / m_d, kAspect);
            Set(out.selfCapacitancePF, MedhurstSelfCapacitancePF(m_h, m_d), kSelfCapacitance);
        }
        if (diameter && m_n > 0)
            Set(out.wireLengthM, m_n * std::numbers::pi * m_d / units::kCmPerM, kSecondaryWire);

        if (out.aspectRatio && (*out.aspectRatio < kLeastAspectRatio || *out.aspectRatio > kMostAspectRatio))
            m_out.warnings.push_back(Concat("次级线圈的高径比 H/D 为 ", ReadingOf(*out.aspectRatio), "（绕线高度 ",
                ReadingOf(m_h), " cm，直径 ", ReadingOf(m_d), " cm），不在业余制作推荐的 ",
                ReadingOf(kLeastAspectRatio), " 到 ", ReadingOf(kMostAspectRatio), " 之间：",
                *out.aspectRatio < kLeastAspectRatio ? "线圈偏矮胖。" : "线圈偏细长。"));
    }

    void Resonance()
    {
        const StepValues values = ValuesOfStepsDone(m_design);
        if (!values.l1UH || !values.c1PF) {
            m_out.warnings.emplace_back(!values.l1UH ? "第一步还没有算出次级电感 L1，所以还没有谐振频率。"
                                                     : "第二步还没有算出顶端电容 C1，所以还没有谐振频率。");
            return;
        }
        const double l1 = *values.l1UH;
        const double c1 = *values.c1PF;
        const double c2 = values.c2PF.value_or(0);
        const std::optional<double>& self = m_out.secondary.selfCapacitancePF;
        ResonanceFigures& out = m_out.resonance.emplace();

        const bool tuned = l1 > 0 && c1 > 0 && std::isfinite(l1) && std::isfinite(c1);
        if (!(l1 > 0 && std::isfinite(l1)))
            Missing({kFrequency, kFrequencyWithSelf, kL2WithSelf},
                Concat("参数表上的 L1 为 ", ReadingOf(l1), " uH，应大于 0"));
        else if (!(c1 > 0 && std::isfinite(c1)))
            Missing({kFrequency, kFrequencyWithSelf, kL2WithSelf},
                Concat("参数表上的 C1 为 ", ReadingOf(c1), " pF，应大于 0"));
        else if (!self)
            Missing({kFrequencyWithSelf, kL2WithSelf}, "缺少次级自身电容");
        if (!values.c2PF && tuned && self)
            Missing({kL2WithSelf}, "第三步还没有算出电容组容量 C2");
        else if (!(c2 > 0 && std::isfinite(c2)) && tuned && self)
            Missing({kL2WithSelf}, Concat("电容组容量 C2 为 ", ReadingOf(c2), " pF，应大于 0"));

        const auto frequencyKHz = [l1](double pf) { return ResonanceKHz(l1, pf); };
        // The secondary alone, as a builder checks it before fitting the top
        // load; Medhurst's self-capacitance is all it has.
        const bool inductance = l1 > 0 && std::isfinite(l1);
        if (inductance && self)
            Set(out.bareFrequencyKHz, frequencyKHz(*self), kBareFrequency);
        if (!tuned)
            return;
        Set(out.frequencyKHz, frequencyKHz(c1), kFrequency);
        if (!self)
            return;
        Set(out.frequencyWithSelfCapacitanceKHz, frequencyKHz(c1 + *self), kFrequencyWithSelf);
        if (c2 > 0 && std::isfinite(c2))
            Set(out.l2WithSelfCapacitanceUH, l1 * (c1 + *self) / c2, kL2WithSelf);
    }

    void Bank()
    {
        if (!m_design.bank().computed) {
            m_out.warnings.emplace_back("第三步还没有算出电容组，所以还没有电容组的数值。");
            return;
        }
        const BankValues& bank = m_design.bank().values;
        const double v = bank.supplyVoltageV;
        const double i = bank.supplyCurrentMA;
        const double series = bank.series;
        const double derated = bank.deratedVoltageV;
        const double c2 = bank.capacitancePF;
        BankFigures& out = m_out.bank.emplace();

        Set(out.ratedVoltageV, series * derated, kRated);
        const bool supply = v > 0 && std::isfinite(v);
        if (!supply) {
            Missing({kPeak, kBang, kSupply}, Concat("电源电压为 ", ReadingOf(v), " V，应大于 0"));
            return;
        }
        Set(out.peakVoltageV, std::numbers::sqrt2 * v, kPeak);
        if (c2 > 0 && std::isfinite(c2))
            Set(out.bangEnergyJ, c2 * 1e-12 * v * v, kBang); // ½·C·(√2·V)²
        else
            Missing({kBang}, Concat("电容组容量 C2 为 ", ReadingOf(c2), " pF，应大于 0"));
        if (i > 0 && std::isfinite(i))
            Set(out.supplyVA, v * i / 1000, kSupply);
        else
            Missing({kSupply}, Concat("电源电流为 ", ReadingOf(i), " mA，应大于 0"));

        if (out.peakVoltageV && out.ratedVoltageV && *out.ratedVoltageV < *out.peakVoltageV) {
            m_out.safetyWarnings.push_back(m_out.warnings.size());
            std::string& warning = m_out.warnings.emplace_back();
            Append(warning, "电容组的额定耐压 ", ReadingOf(*out.ratedVoltageV), " V（串联 ", ReadingOf(series),
                " 个 × 每个 ", ReadingOf(derated), " V）低于电源的峰值电压 ", ReadingOf(*out.peakVoltageV), " V（√2 × ",
                ReadingOf(v), " V）");
            const double needed = derated > 0 ? std::ceil(*out.peakVoltageV / derated) : 0;
            if (std::isfinite(needed) && needed > 0)
                Append(warning, "：要承受峰值电压，需要串联 ", ReadingOf(needed), " 个");
            warning += "。";
        }
    }

    void Primary()
    {
        if (!m_design.drawingOpened()) {
            m_out.warnings.emplace_back("还没有打开图纸，所以还没有初级蚊香的数值。");
            return;
        }
        if (!m_design.primaryAccepted() || !m_design.spiral() || !m_design.outerLimitCm()) {
            // A drawing that merely accepted no turn count explains itself
            // in its closing message; one that stopped is told here too.
            if (m_design.drawingStopped())
                m_out.warnings.emplace_back("图纸没有找到合适的蚊香，所以没有初级蚊香的数值（原因见图纸下方的说明）。");
            return;
        }
        const SpiralDimensions& spiral = *m_design.spiral();
        const double turns = spiral.turns;
        const double inner = spiral.innerCm;
        const double outer = spiral.outerCm;
        const double limit = *m_design.outerLimitCm();
        PrimaryFigures& out = m_out.primary.emplace();
        if (turns > 0 && inner + outer > 0)
            Set(out.wireLengthM, std::numbers::pi * turns * (inner + outer) / 2 / units::kCmPerM, kPrimaryWire);
        else
            Missing({kPrimaryWire}, "图纸上的匝数或内外径不大于 0");
        if (outer > limit)
            m_out.warnings.push_back(Concat("初级蚊香的外径 ", ReadingOf(outer), " cm 超出了图纸给出的外径上限 ",
                ReadingOf(limit), " cm（次级绕线高度的 ", ReadingOf(kOuterLimitShare), " 倍）。"));
    }

    // What the steps not yet done leave out, in one line.
    void StepsMissing()
    {
        if (m_design.drawingOpened())
            return;
        std::string_view parts[3];
        std::size_t count = 0;
        if (!m_out.resonance)
            parts[count++] = "第二步的顶端";
        if (!m_out.bank)
            parts[count++] = "第三步的电容组";
        parts[count++] = "图纸上的初级蚊香";
        std::string& line = m_out.missing;
        line = "设计还没有做完：";
        for (std::size_t i = 0; i < count; ++i) {
            if (i > 0)
                line += i + 1 == count ? "和" : "、";
            line += parts[i];
        }
        line += "还没有算出，下面是前面各步已经算出的数值。";
    }

    const DesignModel& m_design;
    DesignAnalysis m_out;
    double m_n = 0, m_h = 0, m_d = 0;
};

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
}

void AddField(std::vector<ReportLine>& lines, const FieldFigures& f)
{
    AddConstruction(lines, f);
    lines.push_back({"谐振（场模型）", "", 0});
    if (Loaded(f)) {
        AddFigure(lines, {"谐振频率（带顶端）", "kHz"}, f.frequencyKHz);
        AddFigure(lines, {"不带顶端的谐振频率", "kHz"}, f.bareFrequencyKHz);
        AddFigure(lines, {"第二个谐振频率（带顶端）", "kHz"}, f.secondModeKHz);
        AddFigure(lines, {"等效电容（带顶端）", "pF"}, f.effectiveCapacitancePF);
        AddFigure(lines, {"不带顶端的等效电容", "pF"}, f.bareCapacitancePF);
        AddFigure(lines, {"顶端电极单独的电容", "pF"}, f.topLoadCapacitancePF);
    } else {
        AddFigure(lines, {"谐振频率（裸次级）", "kHz"}, f.frequencyKHz);
        AddFigure(lines, {"第二个谐振频率（裸次级）", "kHz"}, f.secondModeKHz);
        AddFigure(lines, {"等效电容（裸次级）", "pF"}, f.effectiveCapacitancePF);
    }
    if (f.calibratedFrequencyKHz) {
        AddFigure(lines, {"实测的裸次级谐振频率", "kHz"}, f.measuredBareFrequencyKHz);
        AddFigure(lines, {"按实测校正的谐振频率", "kHz"}, f.calibratedFrequencyKHz);
        AddFigure(lines, {"按实测校正的等效电容", "pF"}, f.calibratedEffectiveCapacitancePF);
    }
    lines.push_back({"初级调谐（场模型）", "", 0});
    AddFigure(lines, {"按图纸实际组成的电容组", "nF"},
        f.bankAsBuiltPF ? std::optional(*f.bankAsBuiltPF / 1000) : std::nullopt);
    AddFigure(lines, {"按预测频率初级需要的电感 L2（实际电容组）", "µH"}, f.l2TunedUH);
    if (f.detuningForC2Percent)
        AddFigure(lines, {"若按 C2 调谐，初级比次级高出", "%"}, f.detuningForC2Percent);
    AddFigure(lines, {"图纸上蚊香的电感（按实际导线）", "µH"}, f.drawnInductanceUH);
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
        AddFigure(lines, {"与变压器谐振的电容 C_res", "nF"}, s.resonantCapacitanceF * 1e9);
        AddFigure(lines, {"电容组 C2 / C_res", ""}, s.bankRatio);
        AddFigure(lines, {"大于谐振的电容（静态和同步火花隙常用）", "nF"}, s.largerThanResonantF * 1e9);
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
        AddFigure(lines, {"放电后电容组剩下的电压（火花隙在第一个缺口熄灭）", "%"}, g.residualShare * 100);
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
            AddFigure(lines, {"每个电容并联的泄放电阻", "MΩ"}, *b.bleederOhm / 1e6);
            AddFigure(lines, {"泄放电阻的功率", "W"}, b.bleederWatts);
        } else {
            lines.push_back({"每个电容上不超过 50 V，不需要泄放电阻", "", 1});
        }
    }
    if (o.bang) {
        const bang::Bang& b = *o.bang;
        lines.push_back({"一次放电", "", 0});
        AddFigure(lines, {"顶端的峰值电压", "kV"}, b.secondaryPeakVoltageV / 1000);
        AddFigure(lines, {"无损耗时的上限 V·√(C2/C_eff)", "kV"}, b.losslessPeakVoltageV / 1000);
        AddFigure(lines, {"能量到达次级（第一个缺口）", "µs"},
            b.notches.empty() ? b.firstNotchS * 1e6 : b.notches.front().timeS * 1e6);
        if (o.winding) {
            AddFigure(lines, {"此时绕线上相邻两匝间最大的电压", "V"}, o.winding->largestVoltsPerTurn);
            AddFigure(lines, {"沿绕线最大的电压梯度", "kV/cm"}, o.winding->largestKVPerCm);
            AddFigure(lines, {"梯度最大处离绕线下端", "cm"}, o.winding->steepestAtCm);
        }
        for (std::size_t i = 0; i < b.notches.size() && i < 3; ++i)
            lines.push_back({Concat("在第 ", std::to_string(i + 1), " 个缺口熄灭时留在初级的能量"),
                ReadingOf(b.notches[i].primaryEnergyJ / b.initialEnergyJ * 100, "%"), 1});
    }
}

} // namespace

// R. G. Medhurst, "H.F. resistance and self-capacitance of single-layer
// solenoids", Wireless Engineer 24 (1947), pp. 35-43 and 80-92, tabulates the
// measured self-capacitance over the diameter, H = C/D, against the height
// over the diameter; the closed form is the one builders fit to his table.
double MedhurstSelfCapacitancePF(double heightCm, double diameterCm)
{
    return 0.1126 * heightCm + 0.08 * diameterCm + 0.27 * diameterCm * std::sqrt(diameterCm / heightCm);
}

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
        AddFigure(lines, {kFrequency, "kHz"}, a.resonance->frequencyKHz);
        AddFigure(lines, {kFrequencyWithSelf, "kHz"}, a.resonance->frequencyWithSelfCapacitanceKHz);
        AddFigure(lines, {kL2WithSelf, "µH"}, a.resonance->l2WithSelfCapacitanceUH);
        AddFigure(lines, {kBareFrequency, "kHz"}, a.resonance->bareFrequencyKHz);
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

bool AnalysisAvailable(const DesignModel& design)
{
    return design.sheetFilled() || (design.secondary().nextEnabled && design.topLoad().nextEnabled);
}

CoilCircuit CircuitOf(const DesignModel& design, const std::optional<FieldFigures>& field)
{
    CoilCircuit c;
    const StepValues values = ValuesOfStepsDone(design);
    if (values.l1UH)
        c.secondaryInductanceH = *values.l1UH * 1e-6;
    // The winding as the secondary step's last calculation saw it.
    c.secondaryTurns = static_cast<double>(design.secondary().vars.secTurns);
    c.windingHeightM = static_cast<double>(design.secondary().vars.secHeight) * kCmPerWireUnit * units::kMPerCm;
    if (design.bank().computed) {
        const BankValues& bank = design.bank().values;
        c.supplyVolts = bank.supplyVoltageV;
        c.supplyAmps = bank.supplyCurrentMA / 1000;
        // The bank as the sheet tells the builder to wire it, not C2.
        c.bankCapacitanceF = values.builtBankPF.value_or(0) * 1e-12;
        // Counts beyond any bank are left at 0, which the figures refuse.
        const auto count = [](double n) { return n >= 1 && n <= 1e6 ? static_cast<int>(n) : 0; };
        c.series = count(bank.series);
        c.parallel = count(bank.parallel);
        c.capacitorF = bank.capacitorPF * 1e-12;
        c.capacitorVolts = bank.deratedVoltageV;
    }
    if (field) {
        // At the tap the primary has the inductance that tunes it to the
        // predicted resonance.
        if (field->l2TunedUH)
            c.primaryInductanceH = *field->l2TunedUH * 1e-6;
        // Corrected by a measured bare resonance when there is one, as the
        // tap is.
        if (const auto& effective = field->calibratedEffectiveCapacitancePF ? field->calibratedEffectiveCapacitancePF
                                                                            : field->effectiveCapacitancePF)
            c.effectiveCapacitanceF = *effective * 1e-12;
        c.coupling = field->coupling;
        c.voltageShares = field->voltageShares;
    }
    return c;
}

namespace {

// How the coil runs, when the design says how it is run.
void AddOperation(const DesignModel& design, DesignAnalysis& analysis)
{
    const std::variant<Operation, OperationProblem>& read = design.operationRead();
    if (const auto* problem = std::get_if<OperationProblem>(&read)) {
        analysis.warnings.push_back(Concat("无法计算线圈的运行情况：", InWords(*problem)));
        return;
    }
    const Operation& operation = std::get<Operation>(read);
    OperationFigures& figures
        = analysis.operation.emplace(AnalyseOperation(operation, CircuitOf(design, analysis.field)));
    for (const std::size_t safety : figures.safetyWarnings)
        analysis.safetyWarnings.push_back(analysis.warnings.size() + safety);
    for (std::string& warning : figures.warnings)
        analysis.warnings.push_back(std::move(warning));
    figures.warnings.clear();
    figures.safetyWarnings.clear();
}

} // namespace

DesignAnalysis AnalyseDesign(const DesignModel& design, const std::optional<Construction>& field)
{
    DesignAnalysis analysis = Analyst(design).Run();
    // The field model needs the secondary and its top load.
    if (field && AnalysisAvailable(design))
        analysis.field = AnalyseField(design, *field);
    if (design.operation() && design.bank().computed)
        AddOperation(design, analysis);
    return analysis;
}

const ConstructionReading& ConstructionOf(const DesignModel& design) { return design.constructionRead(); }

const ConstructionReading& LastUsableConstructionOf(const DesignModel& design)
{
    return design.lastUsableConstructionRead();
}

DesignAnalysis AnalyseAsBuilt(const DesignModel& design)
{
    const ConstructionReading& construction = ConstructionOf(design);
    if (construction.ok())
        return AnalyseDesign(design, construction.value());
    DesignAnalysis analysis = AnalyseDesign(design);
    analysis.unusableConstruction = construction.fault();
    return analysis;
}

namespace {

StandIn StandInFor(bool usable, bool lastUsableIsDefault)
{
    if (usable)
        return StandIn::None;
    return lastUsableIsDefault ? StandIn::Defaults : StandIn::LastUsable;
}

DesignAnalysis AnalyseWithUsableConstruction(const DesignModel& design)
{
    const ConstructionReading& construction = ConstructionOf(design);
    return construction.ok() ? AnalyseDesign(design, construction.value()) : AnalyseDesign(design);
}

} // namespace

DesignAnalysis AnalyseAsEdited(const DesignModel& design)
{
    const StandIn construction = StandInFor(design.constructionUsable(), design.lastUsableConstructionIsDefault());
    const StandIn operation = StandInFor(design.operationUsable(), design.lastUsableOperationIsDefault());
    DesignAnalysis analysis;
    if (construction == StandIn::None && operation == StandIn::None) {
        analysis = AnalyseWithUsableConstruction(design);
    } else {
        // The design as it stood when it could last be used, in a copy: the
        // field model and the running figures take their inputs from it.
        DesignModel usable = design;
        usable.RestoreUsableConstruction();
        usable.RestoreUsableOperation();
        analysis = AnalyseWithUsableConstruction(usable);
    }
    // Only figures that are there stand in: before the bank is computed
    // there are no running figures to keep.
    analysis.constructionStandIn = analysis.field ? construction : StandIn::None;
    analysis.operationStandIn = analysis.operation ? operation : StandIn::None;
    return analysis;
}

std::string StandInNote(const DesignAnalysis& analysis)
{
    const StandIn construction = analysis.constructionStandIn;
    const StandIn operation = analysis.operationStandIn;
    if (construction == StandIn::None && operation == StandIn::None)
        return {};
    constexpr std::string_view kUnchanged = "改好之前，它们不随输入改变。";
    const std::string_view constructionOf = construction == StandIn::Defaults ? "默认结构" : "上一次有效结构";
    const std::string_view operationOf = operation == StandIn::Defaults ? "默认的" : "上一次有效的";
    if (operation == StandIn::None)
        return Concat("以下是", constructionOf, "的结果：上面的实际结构", kUnchanged);
    if (construction == StandIn::None)
        return Concat("以下的运行情况按", operationOf, "运行方式计算：上面的运行方式", kUnchanged);
    return Concat("以下是", constructionOf, "的结果，运行情况按", operationOf, "运行方式计算：上面的实际结构和运行方式",
        kUnchanged);
}

} // namespace coil

namespace coil {
namespace {

// The analysis's resonance with Medhurst's self-capacitance
// (frequencyWithSelfCapacitanceKHz), worked out alone: the same figures from
// the same values, without the analysis's other figures and sentences.
std::optional<double> MedhurstResonanceKHz(const DesignModel& design)
{
    const SecondaryStep& step = design.secondary();
    const double heightCm = static_cast<double>(step.vars.secHeight) * kCmPerWireUnit;
    const double diameterCm = step.diameterCm;
    const StepValues values = ValuesOfStepsDone(design);
    if (!(diameterCm > 0 && std::isfinite(diameterCm)) || !(heightCm > 0) || !values.l1UH || !values.c1PF)
        return std::nullopt;
    const double l1 = *values.l1UH;
    const double c1 = *values.c1PF;
    const double self = MedhurstSelfCapacitancePF(heightCm, diameterCm);
    if (!(l1 > 0 && std::isfinite(l1)) || !(c1 > 0 && std::isfinite(c1)) || !std::isfinite(self))
        return std::nullopt;
    const double frequencyKHz = ResonanceKHz(l1, c1 + self);
    if (!std::isfinite(frequencyKHz))
        return std::nullopt;
    return frequencyKHz;
}

} // namespace

std::optional<std::string> RetuningAdvice(const DesignModel& design, RetuningResonance resonance)
{
    // Only a drawing stopped with the sheet's L2 out of the spiral's reach.
    const double l2 = design.sheetValues().l2UH;
    if (!design.drawingStopped() || design.primaryAccepted() || !design.sheetFilled() || !design.outerLimitCm()
        || !(l2 > 0 && std::isfinite(l2)))
        return std::nullopt;
    std::optional<double> predicted;
    if (resonance == RetuningResonance::FieldModel) {
        const ConstructionReading* construction = &ConstructionOf(design);
        if (!construction->ok())
            construction = &LastUsableConstructionOf(design);
        if (!construction->ok())
            return std::nullopt;
        predicted = FieldFrequencyKHz(design, construction->value());
    } else {
        predicted = MedhurstResonanceKHz(design);
    }
    if (!predicted)
        return std::nullopt;
    const double frequencyKHz = *predicted;

    // The drawing's limits as its search applies them (design/steps/primary):
    // N of one to kMostTurns turns of its wire around an opening as wide as
    // the secondary, the pitch p taken from the larger root of Wheeler's
    // L = A²N²/(8A + 11B), A = (Di + Np)/2, B = Np (Wheeler 1928), and the gap
    // p − w above nothing and below the room between the opening and the
    // outer-diameter limit shared among the turns. On the larger root L grows
    // with p, from its least value at 11B = 7A, that is p = 7·Di/(15N); the
    // search stops at once when two turns have no real root, which they have
    // from L = 44·4·Di/900 up.
    using units::kCmPerInch;
    const double wireIn = static_cast<double>(static_cast<float>(kPrimaryWireInches));
    const double innerIn = design.secondary().typedDiameterCm / kCmPerInch;
    const double limitIn = *design.outerLimitCm() / kCmPerInch;
    std::string text = Concat(resonance == RetuningResonance::FieldModel
            ? "按场模型，这个线圈照设计分析中的实际结构装好后，谐振频率约为 "
            : "按 L1、C1 与次级的自身电容（Medhurst）估算，这个线圈的谐振频率约为 ",
        ReadingOf(frequencyKHz, "kHz"), "；在图纸的限度内（内径 ", ReadingOf(innerIn * kCmPerInch, "cm"), "，外径上限 ",
        ReadingOf(limitIn * kCmPerInch, "cm"), "，1 到 ", std::to_string(kMostTurns), " 匝），");
    const double twoTurnsReal = 44.0 * 4 * innerIn / 900;
    std::optional<double> least, most;
    int leastTurns = 0, mostTurns = 0;
    for (int n = 1; n <= kMostTurns && innerIn >= 0 && limitIn > innerIn && std::isfinite(limitIn); ++n) {
        const double low = std::max(wireIn, 7 * innerIn / (15 * n));
        const double high = wireIn + (limitIn - innerIn) / n;
        if (!(low < high))
            continue;
        const double top = FlatSpiralInductanceUH(innerIn, high, n);
        const double bottom = std::max(FlatSpiralInductanceUH(innerIn, low, n), twoTurnsReal);
        if (!(bottom < top))
            continue;
        if (!least || bottom < *least) {
            least = bottom;
            leastTurns = n;
        }
        if (!most || top > *most) {
            most = top;
            mostTurns = n;
        }
    }
    if (!least || !most) {
        Append(text, "没有一种蚊香放得下（外径上限离内径太近），所以给不出能与它谐振的电容组容量。");
        return text;
    }
    const double omega = 2 * std::numbers::pi * frequencyKHz * 1000;
    const auto tuning = [omega](double inductanceUH) { return 1 / (omega * omega * inductanceUH * 1e-6) * 1e12; };
    Append(text, "蚊香的电感最小约 ", ReadingOf(*least, "uH"), "（", std::to_string(leastTurns),
        " 匝），与它谐振的电容组容量 C2 约为 ", ReadingOf(tuning(*least), "pF"), "（现在是 ",
        ReadingOf(design.sheetValues().c2PF, "pF"), "）；C2 更小时蚊香要绕更多匝，电感最大约 ", ReadingOf(*most, "uH"),
        "（", std::to_string(mostTurns), " 匝）时 C2 约为 ", ReadingOf(tuning(*most), "pF"), "。");
    return text;
}

} // namespace coil

#include "design/analysis/analysis.h"

#include "design/steps/primary.h"
#include "design/text/concat.h"
#include "design/text/numtext.h"

#include <cmath>
#include <initializer_list>
#include <numbers>

namespace coil {
namespace {

constexpr double kCmPerWireUnit = 25.4; // the secondary step's lengths are in units of 25.4 cm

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
            // Medhurst's fit, cm in and pF out.
            Set(out.selfCapacitancePF, 0.1126 * m_h + 0.08 * m_d + 0.27 * m_d * std::sqrt(m_d / m_h), kSelfCapacitance);
        }
        if (diameter && m_n > 0)
            Set(out.wireLengthM, m_n * std::numbers::pi * m_d / 100, kSecondaryWire);

        if (out.aspectRatio && (*out.aspectRatio < kLeastAspectRatio || *out.aspectRatio > kMostAspectRatio))
            m_out.warnings.push_back(Concat("次级线圈的高径比 H/D 为 ", ReadingOf(*out.aspectRatio), "（绕线高度 ",
                ReadingOf(m_h), " cm，直径 ", ReadingOf(m_d), " cm），不在业余制作推荐的 ",
                ReadingOf(kLeastAspectRatio), " 到 ", ReadingOf(kMostAspectRatio), " 之间：",
                *out.aspectRatio < kLeastAspectRatio ? "线圈偏矮胖。" : "线圈偏细长。"));
    }

    void Resonance()
    {
        const SheetValues& sheet = m_design.sheetValues();
        const double l1 = sheet.l1UH;
        const double c1 = sheet.c1PF;
        const double c2 = sheet.c2PF;
        const std::optional<double>& self = m_out.secondary.selfCapacitancePF;
        ResonanceFigures& out = m_out.resonance;

        const bool tuned = l1 > 0 && c1 > 0 && std::isfinite(l1) && std::isfinite(c1);
        if (!(l1 > 0 && std::isfinite(l1)))
            Missing({kFrequency, kFrequencyWithSelf, kL2WithSelf},
                Concat("参数表上的 L1 为 ", ReadingOf(l1), " uH，应大于 0"));
        else if (!(c1 > 0 && std::isfinite(c1)))
            Missing({kFrequency, kFrequencyWithSelf, kL2WithSelf},
                Concat("参数表上的 C1 为 ", ReadingOf(c1), " pF，应大于 0"));
        else if (!self)
            Missing({kFrequencyWithSelf, kL2WithSelf}, "缺少次级自身电容");
        if (!(c2 > 0 && std::isfinite(c2)) && tuned && self)
            Missing({kL2WithSelf}, Concat("电容组容量 C2 为 ", ReadingOf(c2), " pF，应大于 0"));

        const auto frequencyKHz
            = [l1](double pf) { return 1 / (2 * std::numbers::pi * std::sqrt(l1 * 1e-6 * pf * 1e-12)) / 1000; };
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
        const BankValues& bank = m_design.bank().values;
        const double v = bank.supplyVoltageV;
        const double i = bank.supplyCurrentMA;
        const double series = bank.series;
        const double derated = bank.deratedVoltageV;
        const double c2 = bank.capacitancePF;
        BankFigures& out = m_out.bank;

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
        if (!m_design.primaryAccepted() || !m_design.spiral() || !m_design.outerLimitCm())
            return;
        const SpiralDimensions& spiral = *m_design.spiral();
        const double turns = spiral.turns;
        const double inner = spiral.innerCm;
        const double outer = spiral.outerCm;
        const double limit = *m_design.outerLimitCm();
        PrimaryFigures& out = m_out.primary.emplace();
        if (turns > 0 && inner + outer > 0)
            Set(out.wireLengthM, std::numbers::pi * turns * (inner + outer) / 2 / 100, kPrimaryWire);
        else
            Missing({kPrimaryWire}, "图纸上的匝数或内外径不大于 0");
        if (outer > limit)
            m_out.warnings.push_back(Concat("初级蚊香的外径 ", ReadingOf(outer), " cm 超出了图纸给出的外径上限 ",
                ReadingOf(limit), " cm（次级绕线高度的 ", ReadingOf(kOuterLimitShare), " 倍）。"));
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
    return f.construction.topLoad == FieldTopLoad::Toroid
        || (f.construction.topLoad == FieldTopLoad::Sphere && f.sphereDiameterCm);
}

// How the coil stands, as the field model took it.
void AddConstruction(std::vector<ReportLine>& lines, const FieldFigures& f)
{
    const Construction& c = f.construction;
    lines.push_back({"实际结构（场模型）", "", 0});
    lines.push_back({"次级下端离地面", ReadingOf(c.baseHeightCm, "cm"), 1});
    std::string topLoad;
    switch (c.topLoad) {
    case FieldTopLoad::Sphere:
        topLoad = !f.sphereDiameterCm ? "没有（第二步没有算出球体）"
            : c.sphereDiameterCm      ? "金属球，直径 " + ReadingOf(*f.sphereDiameterCm, "cm")
                                      : "第二步的金属球，直径 " + ReadingOf(*f.sphereDiameterCm, "cm");
        break;
    case FieldTopLoad::Toroid:
        topLoad = "环形，外径 " + ReadingOf(c.majorDiameterCm, "cm") + "，管径 " + ReadingOf(c.minorDiameterCm, "cm");
        break;
    case FieldTopLoad::None:
        topLoad = "没有（裸次级）";
        break;
    }
    lines.push_back({"顶端电极", topLoad, 1});
    if (c.topLoad != FieldTopLoad::None)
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
    lines.push_back({"初级调谐（场模型）", "", 0});
    AddFigure(lines, {"按预测频率初级需要的电感 L2", "µH"}, f.l2TunedUH);
    AddFigure(lines, {"图纸上蚊香的电感（按实际导线）", "µH"}, f.drawnInductanceUH);
    AddFigure(lines, {"抽头位置（从内端数）", "匝"}, f.tapTurns);
    AddFigure(lines, {"应绕匝数（抽头可上下调 15%）", "匝"}, f.turnsToWind);
    AddFigure(lines, {"耦合系数 k（绕到抽头的匝）", ""}, f.coupling);
}

} // namespace

std::vector<ReportLine> AnalysisReport(const DesignAnalysis& a)
{
    std::vector<ReportLine> lines;
    lines.push_back({"次级线圈", "", 0});
    AddFigure(lines, {"匝数", "匝"}, a.secondary.turns);
    AddFigure(lines, {kHeight, "cm"}, a.secondary.heightCm);
    AddFigure(lines, {kAspect, ""}, a.secondary.aspectRatio);
    AddFigure(lines, {"漆包线长度", "m"}, a.secondary.wireLengthM);
    AddFigure(lines, {"自身电容（Medhurst）", "pF"}, a.secondary.selfCapacitancePF);
    lines.push_back({"谐振（向导估算）", "", 0});
    AddFigure(lines, {kFrequency, "kHz"}, a.resonance.frequencyKHz);
    AddFigure(lines, {kFrequencyWithSelf, "kHz"}, a.resonance.frequencyWithSelfCapacitanceKHz);
    AddFigure(lines, {kL2WithSelf, "µH"}, a.resonance.l2WithSelfCapacitanceUH);
    AddFigure(lines, {kBareFrequency, "kHz"}, a.resonance.bareFrequencyKHz);
    if (a.field)
        AddField(lines, *a.field);
    lines.push_back({"电容组", "", 0});
    AddFigure(lines, {kPeak, "V"}, a.bank.peakVoltageV);
    AddFigure(lines, {kRated, "V"}, a.bank.ratedVoltageV);
    AddFigure(lines, {kBang, "J"}, a.bank.bangEnergyJ);
    AddFigure(lines, {kSupply, "VA"}, a.bank.supplyVA);
    lines.push_back({"初级蚊香", "", 0});
    if (a.primary) {
        AddFigure(lines, {"铜线长度（图纸上的匝数）", "m"}, a.primary->wireLengthM);
        if (a.field && a.field->wireLengthToWindM)
            AddFigure(lines, {"铜线长度（应绕的匝数）", "m"}, a.field->wireLengthToWindM);
    } else
        lines.push_back({"没有找到合适的匝数，见图纸下方的说明", "", 1});
    lines.push_back({"注意", "", 0});
    std::vector<std::string> warnings = a.warnings;
    if (a.unusableConstruction)
        warnings.push_back(InWords(*a.unusableConstruction));
    if (a.field)
        warnings.insert(warnings.end(), a.field->warnings.begin(), a.field->warnings.end());
    if (warnings.empty())
        lines.push_back({"没有需要注意的地方", "", 1});
    for (const std::string& warning : warnings)
        lines.push_back({"· " + MicrohenryAsMu(warning), "", 1});
    return lines;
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

DesignAnalysis AnalyseDesign(const DesignModel& design, const std::optional<Construction>& field)
{
    DesignAnalysis analysis = Analyst(design).Run();
    if (field)
        analysis.field = AnalyseField(design, *field);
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

} // namespace coil

#include "design/analysis/analysis.h"

#include "design/analysis/resonance.h"
#include "design/steps/primary.h"
#include "design/text/concat.h"
#include "design/text/numtext.h"
#include "design/text/units.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <numbers>

namespace coil {

using namespace units;

namespace {

using namespace figure_names;

// The resonance (Hz) of the wizard's L in µH and C in pF. The product is
// taken in the order the wizard's figures have always been worked, µH to H
// first, which keeps every recorded figure to the last bit.
double ResonanceHz(double inductanceUH, double capacitancePF)
{
    return ResonantHzOfProduct(FromPico(FromMicro(inductanceUH) * capacitancePF));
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

        const auto frequency = [l1](double pf) { return ResonanceHz(l1, pf); };
        // The secondary alone, as a builder checks it before fitting the top
        // load; Medhurst's self-capacitance is all it has.
        const bool inductance = l1 > 0 && std::isfinite(l1);
        if (inductance && self)
            Set(out.bareFrequencyHz, frequency(*self), kBareFrequency);
        if (!tuned)
            return;
        Set(out.frequencyHz, frequency(c1), kFrequency);
        if (!self)
            return;
        Set(out.frequencyWithSelfCapacitanceHz, frequency(c1 + *self), kFrequencyWithSelf);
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
            Set(out.bangEnergyJ, FromPico(c2) * v * v, kBang); // ½·C·(√2·V)²
        else
            Missing({kBang}, Concat("电容组容量 C2 为 ", ReadingOf(c2), " pF，应大于 0"));
        if (i > 0 && std::isfinite(i))
            Set(out.supplyVA, FromMilli(v * i), kSupply);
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

} // namespace

// R. G. Medhurst, "H.F. resistance and self-capacitance of single-layer
// solenoids", Wireless Engineer 24 (1947), pp. 35-43 and 80-92, tabulates the
// measured self-capacitance over the diameter, H = C/D, against the height
// over the diameter; the closed form is the one builders fit to his table.
double MedhurstSelfCapacitancePF(double heightCm, double diameterCm)
{
    return 0.1126 * heightCm + 0.08 * diameterCm + 0.27 * diameterCm * std::sqrt(diameterCm / heightCm);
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
        c.secondaryInductanceH = FromMicro(*values.l1UH);
    // The winding as the secondary step's last calculation saw it.
    c.secondaryTurns = static_cast<double>(design.secondary().vars.secTurns);
    c.windingHeightM = static_cast<double>(design.secondary().vars.secHeight) * kCmPerWireUnit * units::kMPerCm;
    if (design.bank().computed) {
        const BankValues& bank = design.bank().values;
        c.supplyVolts = bank.supplyVoltageV;
        c.supplyAmps = FromMilli(bank.supplyCurrentMA);
        // The bank as the sheet tells the builder to wire it, not C2.
        c.bankCapacitanceF = FromPico(values.builtBankPF.value_or(0));
        // Counts beyond any bank are left at 0, which the figures refuse.
        const auto count = [](double n) { return n >= 1 && n <= 1e6 ? static_cast<int>(n) : 0; };
        c.series = count(bank.series);
        c.parallel = count(bank.parallel);
        c.capacitorF = FromPico(bank.capacitorPF);
        c.capacitorVolts = bank.deratedVoltageV;
    }
    if (field) {
        // At the tap the primary has the inductance that tunes it to the
        // predicted resonance.
        if (field->l2TunedH)
            c.primaryInductanceH = *field->l2TunedH;
        // Corrected by a measured bare resonance when there is one, as the
        // tap is.
        if (const auto& effective = field->calibratedEffectiveCapacitanceF ? field->calibratedEffectiveCapacitanceF
                                                                           : field->effectiveCapacitanceF)
            c.effectiveCapacitanceF = *effective;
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
// (frequencyWithSelfCapacitanceHz), worked out alone: the same figures from
// the same values, without the analysis's other figures and sentences.
std::optional<double> MedhurstResonanceHz(const DesignModel& design)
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
    const double frequencyHz = ResonanceHz(l1, c1 + self);
    if (!std::isfinite(frequencyHz))
        return std::nullopt;
    return frequencyHz;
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
        predicted = FieldFrequencyHz(design, construction->value());
    } else {
        predicted = MedhurstResonanceHz(design);
    }
    if (!predicted)
        return std::nullopt;
    const double frequencyHz = *predicted;

    using units::kCmPerInch;
    const double innerIn = design.secondary().typedDiameterCm / kCmPerInch;
    const double limitIn = *design.outerLimitCm() / kCmPerInch;
    std::string text = Concat(resonance == RetuningResonance::FieldModel
            ? "按场模型，这个线圈照设计分析中的实际结构装好后，谐振频率约为 "
            : "按 L1、C1 与次级的自身电容（Medhurst）估算，这个线圈的谐振频率约为 ",
        ReadingOf(ToKilo(frequencyHz), "kHz"), "；在图纸的限度内（内径 ", ReadingOf(innerIn * kCmPerInch, "cm"),
        "，外径上限 ", ReadingOf(limitIn * kCmPerInch, "cm"), "，1 到 ", std::to_string(kMostTurns), " 匝），");
    const std::optional<SpiralReach> reach = ReachOfSpirals(innerIn, limitIn);
    if (!reach) {
        Append(text, "没有一种蚊香放得下（外径上限离内径太近），所以给不出能与它谐振的电容组容量。");
        return text;
    }
    const auto tuning
        = [frequencyHz](double inductanceUH) { return ToPico(ResonatingWith(frequencyHz, FromMicro(inductanceUH))); };
    Append(text, "蚊香的电感最小约 ", ReadingOf(reach->leastUH, "uH"), "（", std::to_string(reach->leastTurns),
        " 匝），与它谐振的电容组容量 C2 约为 ", ReadingOf(tuning(reach->leastUH), "pF"), "（现在是 ",
        ReadingOf(design.sheetValues().c2PF, "pF"), "）；C2 更小时蚊香要绕更多匝，电感最大约 ",
        ReadingOf(reach->mostUH, "uH"), "（", std::to_string(reach->mostTurns), " 匝）时 C2 约为 ",
        ReadingOf(tuning(reach->mostUH), "pF"), "。");
    return text;
}

} // namespace coil

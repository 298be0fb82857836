#include "design/analysis/operation.h"

#include "design/analysis/supply.h"
#include "design/text/concat.h"
#include "design/text/numtext.h"

#include <cmath>
#include <numbers>

namespace coil {
namespace {

// The equal energy lost per cycle by a constant arc drop V and by a
// resistance R at a sinusoidal current of amplitude I: V·(2/π)·I against
// ½·R·I², so R = 4·V/(π·I). As the current dies away a constant drop takes
// a larger share, so the bang's later notches come out a little high.
double ArcResistanceOhm(int gaps, double currentA)
{
    return 4 * gaps * kArcVoltsPerGap / (std::numbers::pi * currentA);
}

// The voltage along the winding at the bang's peak: the fundamental's
// shape scaled to the top's peak voltage. Sparks run along a winding whose
// gradient passes the breakdown of air over a centimetre (the uniform-field
// figure of supply.h, about 30 kV/cm), so that is where it warns.
void Winding(const CoilCircuit& coil, OperationFigures& out)
{
    const std::size_t n = coil.voltageShares.size();
    if (n == 0 || !(coil.secondaryTurns > 0) || !(coil.windingHeightM > 0) || !out.bang)
        return;
    const double peakV = out.bang->secondaryPeakVoltageV;
    const double turnsPerSection = coil.secondaryTurns / static_cast<double>(n);
    const double cmPerSection = coil.windingHeightM * 100 / static_cast<double>(n);
    WindingFigures& w = out.winding.emplace();
    w.windingHeightCm = coil.windingHeightM * 100;
    double below = 0; // the grounded base
    for (std::size_t k = 0; k < n; ++k) {
        const double share = coil.voltageShares[k];
        const double stepV = std::fabs(share - below) * peakV;
        if (stepV / turnsPerSection > w.largestVoltsPerTurn) {
            w.largestVoltsPerTurn = stepV / turnsPerSection;
            w.largestKVPerCm = stepV / 1000 / cmPerSection;
            w.steepestAtCm = (static_cast<double>(k) + 0.5) * cmPerSection;
        }
        w.jointKV.push_back(share * peakV / 1000);
        below = share;
    }
    const double airKVPerCm = supply::AirBreakdownKV(1);
    if (w.largestKVPerCm > airKVPerCm)
        out.warnings.push_back(Concat("顶端电压达到峰值 ", ReadingOf(peakV / 1000, "kV"),
            " 时，绕线上最陡的地方（离下端 ", ReadingOf(w.steepestAtCm, "cm"), "）每厘米有 ",
            ReadingOf(w.largestKVPerCm, "kV"), "，超过空气的击穿场强（约 ", ReadingOf(airKVPerCm, "kV/cm"),
            "）：火花会沿绕线表面爬行，烧坏漆包线。请加长次级、降低点火电压，", "或者加大顶端电极。"));
}

OperationFigures Analyse(const Operation& op, const CoilCircuit& coil)
{
    OperationFigures out;
    auto warn = [&out](std::string text) { out.warnings.push_back(std::move(text)); };
    const auto usable = [](double x) { return std::isfinite(x) && x > 0; };
    if (!usable(coil.supplyVolts) || !usable(coil.supplyAmps) || !usable(coil.bankCapacitanceF)) {
        warn(Concat("无法计算电源与火花隙：电源电压 ", ReadingOf(coil.supplyVolts, "V"), "、电流 ",
            ReadingOf(coil.supplyAmps * 1000, "mA"), " 和电容组容量 C2 ", ReadingOf(coil.bankCapacitanceF * 1e12, "pF"),
            " 都应大于 0。"));
        return out;
    }

    // The supply and the bank.
    SupplyFigures& supply = out.supply.emplace();
    supply.peakVoltageV = std::sqrt(2.0) * coil.supplyVolts;
    supply.resonantCapacitanceF = supply::ResonantCapacitanceF(coil.supplyVolts, coil.supplyAmps, op.mainsHz);
    supply.bankRatio = coil.bankCapacitanceF / supply.resonantCapacitanceF;
    supply.largerThanResonantF = supply::LargerThanResonantCapacitanceF(coil.supplyVolts, coil.supplyAmps, op.mainsHz);
    supply.safetyGapMm = supply::GapForBreakdownCm(supply.peakVoltageV / 1000) * 10;
    const std::string hz = ReadingOf(op.mainsHz, "Hz");
    // A transformer that limits no current itself runs on a ballast of the
    // builder's; with a synchronous gap, firing at every peak, a bank near
    // resonance with that ballast is the known "resonant charging" (R.
    // Burnett, "Resonant charging", richieburnett.co.uk; hvtesla.com,
    // "Resonant Charging"), safe only while the gap never misses.
    const bool ballasted = op.transformer == TransformerKind::MicrowaveOven || op.transformer == TransformerKind::Pole;
    const std::string nearResonance
        = Concat("电容组 C2（", ReadingOf(coil.bankCapacitanceF * 1e9, "nF"), "）是变压器在 ", hz, " 的谐振容量 ",
            ReadingOf(supply.resonantCapacitanceF * 1e9, "nF"), " 的 ", ReadingOf(supply.bankRatio), " 倍，接近谐振：");
    if (supply.bankRatio >= supply::kNearResonanceLow && supply.bankRatio <= supply::kNearResonanceHigh) {
        if (ballasted && op.gap == GapKind::SynchronousRotary)
            warn(Concat(nearResonance,
                "同步旋转火花隙配外加镇流的变压器时，这是常用的“谐振充电”，火花隙每次在电压峰值放电；"
                "但只要漏放一次，电压就会继续升高，务必在变压器输出端并联约 ",
                ReadingOf(supply.safetyGapMm, "mm"), " 的安全间隙。"));
        else
            warn(Concat(nearResonance,
                "火花隙不放电时，电容与变压器的漏感谐振，把变压器的输出电压抬高到额定的数倍，很容易击穿变压器。请让 C2 "
                "小于 ",
                ReadingOf(supply::kNearResonanceLow), " 倍或大于 ", ReadingOf(supply::kNearResonanceHigh),
                " 倍（静态和同步火花隙常用 ", ReadingOf(supply.largerThanResonantF * 1e9, "nF"),
                "），并在变压器输出端并联安全间隙。"));
    }
    if (ballasted)
        warn(Concat(kTransformerNames[static_cast<int>(op.transformer)],
            "本身不限流：必须在初级串联镇流电感（或电阻）把电流限制在所填的 ", ReadingOf(coil.supplyAmps * 1000, "mA"),
            "，上面的谐振容量也按这个电流计算。它的输出足以致命，务必小心。"));

    // The gap: where it fires and how often.
    GapFigures& gap = out.gap.emplace();
    int gaps = kRotaryGaps;
    if (op.gap == GapKind::Static) {
        gaps = op.staticGaps;
        gap.firingVoltageV = supply::AirBreakdownKV(op.staticGaps * op.gapSpacingMm / 10) * 1000;
        // On a bank at least resonant the charge of a half cycle is needed
        // for one firing: about twice per mains cycle. A smaller bank is
        // charged to the firing voltage several times a half cycle, as often
        // as the supply's power refills it.
        const double refills = coil.supplyVolts * coil.supplyAmps
            / (0.5 * coil.bankCapacitanceF * gap.firingVoltageV * gap.firingVoltageV);
        gap.breaksPerSecond = supply.bankRatio >= 1 ? 2 * op.mainsHz : std::max(2 * op.mainsHz, refills);
        if (gap.firingVoltageV > 1.05 * supply.peakVoltageV && supply.bankRatio > supply::kNearResonanceHigh)
            warn(Concat("静态火花隙的点火电压 ", ReadingOf(gap.firingVoltageV, "V"), " 高于电源的峰值电压 ",
                ReadingOf(supply.peakVoltageV, "V"),
                "：电容组比谐振容量大，电压升不到这么高，火花隙可能不放电。请把总间距减小到约 ",
                ReadingOf(supply.safetyGapMm, "mm"), "。"));
    } else {
        // A rotary fires as its electrodes pass, at the bank's voltage
        // then: at the mains peak when it is synchronous, and for the
        // asynchronous one at most there.
        gap.firingVoltageV = supply.peakVoltageV;
        gap.breaksPerSecond = op.gap == GapKind::SynchronousRotary ? 2 * op.mainsHz : op.breaksPerSecond;
    }
    gap.bangEnergyJ = 0.5 * coil.bankCapacitanceF * gap.firingVoltageV * gap.firingVoltageV;
    gap.powerW = gap.bangEnergyJ * gap.breaksPerSecond;
    gap.sparkLengthCm = supply::FreauSparkLengthCm(gap.powerW);
    gap.sparkLengthLowCm = gap.sparkLengthCm * (1 - supply::kFreauSpread);
    gap.sparkLengthHighCm = gap.sparkLengthCm * (1 + supply::kFreauSpread);
    const double rated = coil.series * coil.capacitorVolts;
    if (coil.series > 0 && gap.firingVoltageV > rated)
        warn(Concat("火花隙的点火电压 ", ReadingOf(gap.firingVoltageV, "V"), " 高于电容组的额定耐压 ",
            ReadingOf(rated, "V"), "（串联 ", std::to_string(coil.series), " 个 × 每个 ",
            ReadingOf(coil.capacitorVolts, "V"), "）：每次放电都会使电容过压。"));
    if (gap.powerW > 1.5 * coil.supplyVolts * coil.supplyAmps)
        warn(Concat("按点火电压和放电次数，火花隙每秒放出 ", ReadingOf(gap.powerW, "W"), "，超过电源的额定功率 ",
            ReadingOf(coil.supplyVolts * coil.supplyAmps, "VA"), "：实际放电次数会更少。"));

    // The bank's currents and one bang.
    if (coil.series < 1 || coil.parallel < 1 || !usable(coil.capacitorF) || !usable(coil.capacitorVolts)) {
        warn(Concat("无法计算电容组的电流：串联 ", std::to_string(coil.series), " 个、并联 ",
            std::to_string(coil.parallel), " 组，每个电容 ", ReadingOf(coil.capacitorF * 1e12, "pF"), "、",
            ReadingOf(coil.capacitorVolts, "V"), "，都应大于 0。"));
        return out;
    }
    BankCurrentFigures& bank = out.bankCurrents.emplace();
    bank.capacitorVoltageV = gap.firingVoltageV / coil.series;
    bank.bleederOhm
        = supply::BleederOhm(coil.capacitorF, bank.capacitorVoltageV, supply::kSafeVolts, supply::kBleedSeconds);
    bank.bleederWatts = supply::BleederWatts(bank.bleederOhm, bank.capacitorVoltageV);
    if (!coil.primaryInductanceH || !usable(*coil.primaryInductanceH)) {
        warn("没有初级的抽头电感（需要场模型的谐振频率和图纸上的蚊香），所以没有计算电流和一次放电的过程。");
        return out;
    }
    const double l2 = *coil.primaryInductanceH;
    bank.peakCurrentBoundA = gap.firingVoltageV * std::sqrt(coil.bankCapacitanceF / l2);
    bank.peakDvDtVPerUs = bank.peakCurrentBoundA / coil.parallel / coil.capacitorF * 1e-6;
    gap.gapResistanceOhm = ArcResistanceOhm(gaps, bank.peakCurrentBoundA);
    if (!coil.secondaryInductanceH || !coil.effectiveCapacitanceF || !coil.coupling) {
        warn("没有场模型给出的次级等效电容或耦合系数，所以没有计算一次放电的过程。");
        return out;
    }
    bang::CoupledCircuits circuits;
    circuits.primaryCapacitanceF = coil.bankCapacitanceF;
    circuits.primaryInductanceH = l2;
    circuits.primaryResistanceOhm = gap.gapResistanceOhm;
    circuits.secondaryInductanceH = *coil.secondaryInductanceH;
    circuits.secondaryCapacitanceF = *coil.effectiveCapacitanceF;
    circuits.coupling = *coil.coupling;
    circuits.firingVoltageV = gap.firingVoltageV;
    Outcome<bang::Bang> simulated = bang::SimulateBang(circuits);
    if (!simulated.ok()) {
        warn(simulated.fault().message);
        return out;
    }
    out.bang = std::move(simulated).value();
    Winding(coil, out);
    bank.peakCurrentA = out.bang->primaryPeakCurrentA;
    bank.rmsCurrentPerStringA = std::sqrt(gap.breaksPerSecond * out.bang->primaryCurrentSquaredA2S) / coil.parallel;
    bank.peakDvDtVPerUs = *bank.peakCurrentA / coil.parallel / coil.capacitorF * 1e-6;
    return out;
}

bool Finite(std::initializer_list<double> values)
{
    for (const double v : values)
        if (!std::isfinite(v))
            return false;
    return true;
}

bool Finite(const SupplyFigures& f)
{
    return Finite({f.peakVoltageV, f.resonantCapacitanceF, f.bankRatio, f.largerThanResonantF, f.safetyGapMm});
}

bool Finite(const GapFigures& f)
{
    return Finite({f.firingVoltageV, f.breaksPerSecond, f.bangEnergyJ, f.powerW, f.sparkLengthCm, f.sparkLengthLowCm,
        f.sparkLengthHighCm, f.gapResistanceOhm});
}

bool Finite(const BankCurrentFigures& f)
{
    return Finite({f.peakCurrentBoundA, f.peakCurrentA.value_or(0), f.rmsCurrentPerStringA.value_or(0),
        f.peakDvDtVPerUs, f.capacitorVoltageV, f.bleederOhm, f.bleederWatts});
}

bool Finite(const WindingFigures& w)
{
    for (const double v : w.jointKV)
        if (!std::isfinite(v))
            return false;
    return Finite({w.largestVoltsPerTurn, w.largestKVPerCm, w.steepestAtCm, w.windingHeightCm});
}

bool Finite(const bang::Bang& b)
{
    for (const bang::Sample& s : b.samples)
        if (!Finite({s.timeS, s.primaryVoltageV, s.primaryCurrentA, s.secondaryVoltageV, s.secondaryCurrentA}))
            return false;
    for (const bang::Notch& n : b.notches)
        if (!Finite({n.timeS, n.primaryEnergyJ, n.secondaryEnergyJ, n.primaryCurrentSquaredA2S}))
            return false;
    return Finite(
        {b.firstNotchS, b.lowerModeHz, b.upperModeHz, b.initialEnergyJ, b.losslessPeakVoltageV, b.secondaryPeakVoltageV,
            b.secondaryPeakTimeS, b.primaryPeakCurrentA, b.primaryCurrentSquaredA2S, b.stepS, b.endS});
}

// A group with a figure beyond the range of numbers is left out, saying so.
template<class Figures> void KeepFinite(std::optional<Figures>& figures, std::string_view what, OperationFigures& out)
{
    if (figures && !Finite(*figures)) {
        figures.reset();
        out.warnings.push_back(Concat("无法计算", what, "：数值", kOutOfRange, "。"));
    }
}

} // namespace

OperationFigures AnalyseOperation(const Operation& op, const CoilCircuit& coil)
{
    OperationFigures out = Analyse(op, coil);
    KeepFinite(out.supply, "电源与电容组的配合", out);
    KeepFinite(out.gap, "火花隙的点火和功率", out);
    KeepFinite(out.bankCurrents, "电容组的电流", out);
    KeepFinite(out.bang, "一次放电的过程", out);
    KeepFinite(out.winding, "沿绕线的电压", out);
    return out;
}

} // namespace coil

#include "design/analysis/operation.h"

#include "design/analysis/supply.h"
#include "design/text/concat.h"
#include "design/text/numtext.h"
#include "design/text/units.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace coil {

using namespace units;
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
    const double cmPerSection = MToCm(coil.windingHeightM) / static_cast<double>(n);
    WindingFigures& w = out.winding.emplace();
    w.windingHeightCm = MToCm(coil.windingHeightM);
    double below = 0; // the grounded base
    for (std::size_t k = 0; k < n; ++k) {
        const double share = coil.voltageShares[k];
        const double stepV = std::fabs(share - below) * peakV;
        if (stepV / turnsPerSection > w.largestVoltsPerTurn) {
            w.largestVoltsPerTurn = stepV / turnsPerSection;
            w.largestKVPerCm = ToKilo(stepV) / cmPerSection;
            w.steepestAtCm = (static_cast<double>(k) + 0.5) * cmPerSection;
        }
        w.jointKV.push_back(ToKilo(share * peakV));
        below = share;
    }
    const double airKVPerCm = supply::AirBreakdownKV(1);
    if (w.largestKVPerCm > airKVPerCm)
        out.warnings.push_back(Concat("顶端电压达到峰值 ", ReadingOf(ToKilo(peakV), "kV"),
            " 时，绕线上最陡的地方（离下端 ", ReadingOf(w.steepestAtCm, "cm"), "）每厘米有 ",
            ReadingOf(w.largestKVPerCm, "kV"), "，超过空气的击穿场强（约 ", ReadingOf(airKVPerCm, "kV/cm"),
            "）：火花会沿绕线表面爬行，烧坏漆包线。请加长次级、降低点火电压，", "或者加大顶端电极。"));
}

// The gap's rule for the charging, from how it is set.
charging::Gap GapRuleOf(const Operation& op, double breakdownV, double residualShare)
{
    charging::Gap rule;
    rule.breakdownV = breakdownV;
    rule.residualShare = residualShare;
    switch (op.gap) {
    case GapKind::Static:
        rule.kind = charging::Gap::Kind::AtBreakdown;
        break;
    case GapKind::SynchronousRotary:
        rule.kind = charging::Gap::Kind::Synchronous;
        rule.phaseDegrees = op.firingPhaseDegrees;
        break;
    case GapKind::AsynchronousRotary:
        rule.kind = charging::Gap::Kind::Asynchronous;
        rule.presentationsPerSecond = op.breaksPerSecond;
        break;
    }
    return rule;
}

// A bang's share of the bank's firing voltage is never quite all of it nor
// beyond it; a share from a bang that lost almost nothing is kept below.
constexpr double kMostResidualShare = 0.95;
// A gap firing below this share of the supply's peak throws away most of
// the energy the bank could hold.
constexpr double kLowFiringShare = 0.6;
// A setting within this share of today's is no other setting.
constexpr double kSameSetting = 0.1;
// Capacitors in a bank advised, at the most.
constexpr double kMostAdvisedCount = 200;
// A bank and transformer beyond this share of the supply's peak are over
// what the transformer was made for.
constexpr double kOvervoltageShare = 1.1;

class OperationAnalyst {
public:
    OperationAnalyst(const Operation& op, const CoilCircuit& coil)
        : m_op(op)
        , m_coil(coil)
    {
    }

    OperationFigures Run()
    {
        if (!Supply())
            return std::move(m_out);
        if (!Gap())
            return std::move(m_out);
        Currents();
        return std::move(m_out);
    }

private:
    void Warn(std::string text) { m_out.warnings.push_back(std::move(text)); }
    void Safety(std::string text)
    {
        m_out.safetyWarnings.push_back(m_out.warnings.size());
        m_out.warnings.push_back(std::move(text));
    }
    static bool Usable(double x) { return std::isfinite(x) && x > 0; }

    bool Supply()
    {
        const CoilCircuit& coil = m_coil;
        if (!Usable(coil.supplyVolts) || !Usable(coil.supplyAmps) || !Usable(coil.bankCapacitanceF)) {
            Warn(Concat("无法计算电源与火花隙：电源电压 ", ReadingOf(coil.supplyVolts, "V"), "、电流 ",
                ReadingOf(ToMilli(coil.supplyAmps), "mA"), " 和按图纸实际组成的电容组容量 ",
                ReadingOf(ToPico(coil.bankCapacitanceF), "pF"), " 都应大于 0。"));
            return false;
        }
        SupplyFigures& supply = m_out.supply.emplace();
        supply.peakVoltageV = std::sqrt(2.0) * coil.supplyVolts;
        supply.resonantCapacitanceF = supply::ResonantCapacitanceF(coil.supplyVolts, coil.supplyAmps, m_op.mainsHz);
        supply.bankRatio = coil.bankCapacitanceF / supply.resonantCapacitanceF;
        supply.largerThanResonantF
            = supply::LargerThanResonantCapacitanceF(coil.supplyVolts, coil.supplyAmps, m_op.mainsHz);
        supply.safetyGapMm = CmToMm(supply::GapForBreakdownCm(ToKilo(supply.peakVoltageV)));
        supply.windingOhm = m_op.windingOhm;
        const std::string hz = ReadingOf(m_op.mainsHz, "Hz");
        // A transformer that limits no current itself runs on a ballast of the
        // builder's; with a synchronous gap, firing at every peak, a bank near
        // resonance with that ballast is the known "resonant charging" (R.
        // Burnett, "Resonant charging", richieburnett.co.uk; hvtesla.com,
        // "Resonant Charging"), safe only while the gap never misses.
        const bool ballasted
            = m_op.transformer == TransformerKind::MicrowaveOven || m_op.transformer == TransformerKind::Pole;
        const std::string nearResonance = Concat("实际电容组（", ReadingOf(ToNano(coil.bankCapacitanceF), "nF"),
            "）是变压器在 ", hz, " 的谐振容量 ", ReadingOf(ToNano(supply.resonantCapacitanceF), "nF"), " 的 ",
            ReadingOf(supply.bankRatio), " 倍，接近谐振：");
        if (supply.bankRatio >= supply::kNearResonanceLow && supply.bankRatio <= supply::kNearResonanceHigh) {
            if (ballasted && m_op.gap == GapKind::SynchronousRotary)
                Safety(Concat(nearResonance,
                    "同步旋转火花隙配外加镇流的变压器时，这是常用的“谐振充电”，火花隙每次在电压峰值放电；"
                    "但只要漏放一次，电压就会继续升高，务必在变压器输出端并联约 ",
                    ReadingOf(supply.safetyGapMm, "mm"), " 的安全间隙。"));
            else
                Safety(Concat(nearResonance,
                    "火花隙不放电时，电容与变压器的漏感谐振，把变压器的输出电压抬高到额定的数倍，很容易击穿变压器。"
                    "请让电容组小于 ",
                    ReadingOf(supply::kNearResonanceLow), " 倍或大于 ", ReadingOf(supply::kNearResonanceHigh),
                    " 倍（静态和同步火花隙常用 ", ReadingOf(ToNano(supply.largerThanResonantF), "nF"),
                    "），并在变压器输出端并联安全间隙。"));
        }
        if (ballasted)
            Safety(Concat(kTransformerNames[static_cast<int>(m_op.transformer)],
                "本身不限流：必须在初级串联镇流电感（或电阻）把电流限制在所填的 ",
                ReadingOf(ToMilli(coil.supplyAmps), "mA"),
                "，上面的谐振容量也按这个电流计算。它的输出足以致命，务必小心。"));
        return true;
    }

    // The primary at its tap, when the field figures give it.
    std::optional<double> PrimaryH() const
    {
        if (m_coil.primaryInductanceH && Usable(*m_coil.primaryInductanceH))
            return *m_coil.primaryInductanceH;
        return std::nullopt;
    }

    // One bang from `firingV`: the primary at its tap with the arcs of the
    // gaps as a resistance, coupled to the secondary; a warning says why not
    // when it cannot be worked out.
    std::optional<bang::Bang> BangAt(double firingV, bool sayWhy)
    {
        const auto l2 = PrimaryH();
        if (!l2 || !m_coil.secondaryInductanceH || !m_coil.effectiveCapacitanceF || !m_coil.coupling)
            return std::nullopt;
        bang::CoupledCircuits circuits;
        circuits.primaryCapacitanceF = m_coil.bankCapacitanceF;
        circuits.primaryInductanceH = *l2;
        circuits.primaryResistanceOhm = ArcResistanceOhm(m_gaps, firingV * std::sqrt(m_coil.bankCapacitanceF / *l2));
        circuits.secondaryInductanceH = *m_coil.secondaryInductanceH;
        circuits.secondaryCapacitanceF = *m_coil.effectiveCapacitanceF;
        circuits.coupling = *m_coil.coupling;
        circuits.firingVoltageV = firingV;
        Outcome<bang::Bang> simulated = bang::SimulateBang(circuits);
        if (!simulated.ok()) {
            if (sayWhy)
                Warn(simulated.fault().message);
            return std::nullopt;
        }
        return std::move(simulated).value();
    }

    // The voltage a bang leaves on the bank as a share of the firing's: the
    // gap taken to quench at the first notch, as it usually does, from a
    // bang at the gap's breakdown; an empty bank when no bang can be worked
    // out.
    double ResidualShare()
    {
        const std::optional<bang::Bang> trial = BangAt(m_breakdownV, false);
        if (!trial || trial->notches.empty())
            return 0;
        const double share = trial->notches.front().primaryVoltageV / m_breakdownV;
        if (!std::isfinite(share))
            return 0;
        return std::clamp(share, -kMostResidualShare, kMostResidualShare);
    }

    bool Gap()
    {
        const CoilCircuit& coil = m_coil;
        const SupplyFigures& supply = *m_out.supply;
        GapFigures& gap = m_out.gap.emplace();
        m_gaps = m_op.gap == GapKind::Static ? m_op.staticGaps : kRotaryGaps;
        m_breakdownV = SeriesGapsBreakdownV(m_gaps, m_op.gapSpacingMm);
        gap.breakdownVoltageV = m_breakdownV;
        gap.residualShare = ResidualShare();
        m_charging = {coil.supplyVolts, coil.supplyAmps, m_op.mainsHz, m_op.windingOhm, coil.bankCapacitanceF};
        Outcome<charging::Charging> run
            = charging::SimulateCharging(m_charging, GapRuleOf(m_op, m_breakdownV, gap.residualShare));
        if (!run.ok()) {
            Warn(run.fault().message);
            m_out.gap.reset();
            return false;
        }
        const charging::Charging& c = m_out.charging.emplace(std::move(run).value());
        m_fired = !c.firings.empty();
        gap.firingVoltageV = m_fired ? c.typicalFiringV : m_breakdownV;
        if (m_fired) {
            gap.leastFiringVoltageV = c.leastFiringV;
            gap.mostFiringVoltageV = c.mostFiringV;
        }
        gap.breaksPerSecond = c.bangsPerSecond;
        gap.bangEnergyJ = c.energyPerBangJ;
        gap.powerW = c.gapPowerW;
        gap.supplyPowerW = c.supplyPowerW;
        gap.highestBankVoltageV = c.highestBankV;
        const Outcome<double> without = charging::HighestVoltageWithoutFiring(m_charging);
        gap.voltageWithoutFiringV = without.ok() ? without.value() : c.highestBankV;
        gap.sparkLengthCm = supply::FreauSparkLengthCm(gap.powerW);
        gap.sparkLengthLowCm = gap.sparkLengthCm * (1 - supply::kFreauSpread);
        gap.sparkLengthHighCm = gap.sparkLengthCm * (1 + supply::kFreauSpread);
        Misfiring(gap, supply);
        Overvoltage(gap, supply);
        return true;
    }

    // A gap that never fires, misses, or fires far below the supply's peak:
    // said plainly, with what to change.
    void Misfiring(GapFigures& gap, const SupplyFigures& supply)
    {
        const charging::Charging& c = *m_out.charging;
        const double twiceACycle = 2 * m_op.mainsHz;
        const double expected
            = m_op.gap == GapKind::AsynchronousRotary ? std::min(m_op.breaksPerSecond, 1e12) : twiceACycle;
        const std::string setting = GapSettingText();
        std::string text;
        bool raise = false;
        if (!m_fired) {
            text = Concat("火花隙在通电后的一秒内一次也没有放电：实际电容组只充到 ",
                ReadingOf(ToKilo(c.highestBankV), "kV"), "，达不到", setting, "的击穿电压 ",
                ReadingOf(ToKilo(m_breakdownV), "kV"), "。");
        } else if (c.bangsPerSecond < kMissingShare * expected) {
            text = Concat("火花隙每秒只放电 ", ReadingOf(c.bangsPerSecond), " 次（通电后第一秒），",
                m_op.gap == GapKind::AsynchronousRotary
                    ? Concat("远少于转子每秒对齐的 ", ReadingOf(expected), " 次")
                    : Concat("远少于每个市电周期两次（每秒 ", ReadingOf(twiceACycle), " 次）"),
                "：电容组常常充不到", setting, "的击穿电压 ", ReadingOf(ToKilo(m_breakdownV), "kV"), "。");
        } else if (c.typicalFiringV < kLowFiringShare * supply.peakVoltageV) {
            raise = true;
            text = Concat("火花隙通常在 ", ReadingOf(ToKilo(c.typicalFiringV), "kV"), " 就放电，只有电源峰值电压 ",
                ReadingOf(ToKilo(supply.peakVoltageV), "kV"), " 的 ",
                ReadingOf(ToPercent(c.typicalFiringV / supply.peakVoltageV)), "%：每次放电的能量只有 ",
                ReadingOf(gap.bangEnergyJ, "J"), "。");
        } else {
            return;
        }
        gap.misfires = true;
        const std::string advice = Advice(gap, supply, raise);
        if (!advice.empty())
            text += Concat("可以", advice, "。");
        Warn(std::move(text));
    }

    // "4 个 1 mm 间隙", as the gap is set.
    std::string GapSettingText() const
    {
        if (m_op.gap == GapKind::Static)
            return Concat("静态火花隙（", std::to_string(m_op.staticGaps), " 个 ", ReadingOf(m_op.gapSpacingMm, "mm"),
                " 的间隙）");
        return Concat("旋转火花隙（电极对齐时两个 ", ReadingOf(m_op.gapSpacingMm, "mm"), " 的间隙）");
    }

    // What to change: the gap set to fire twice a cycle with the most
    // voltage the bank reaches, where that is another setting than today's,
    // or a bank nearer the larger than resonant value, built from the
    // capacitors at hand, where it is not one already.
    std::string Advice(GapFigures& gap, const SupplyFigures& supply, bool raise)
    {
        std::vector<std::string> ways;
        const Outcome<double> twice = charging::TwiceACycleBreakdownV(m_charging, gap.residualShare);
        if (twice.ok())
            gap.twiceACycleVoltageV = twice.value();
        // A gap that fires too seldom is set lower, one that fires too low
        // higher; the other way round would be no help.
        const bool otherSetting = twice.ok()
            && (raise ? twice.value() > m_breakdownV * (1 + kSameSetting)
                      : twice.value() < m_breakdownV * (1 - kSameSetting));
        if (otherSetting) {
            const double v = twice.value();
            gap.advisedVoltageV = v;
            std::string& way = ways.emplace_back();
            if (m_op.gap == GapKind::Static) {
                const double eachMm = CmToMm(supply::GapForBreakdownCm(ToKilo(v / m_op.staticGaps)));
                const double oneGapV = SeriesGapsBreakdownV(1, m_op.gapSpacingMm);
                const double gapsAtSpacing = std::floor(v / oneGapV);
                Append(way, "把静态火花隙的击穿电压调到约 ", ReadingOf(ToKilo(v), "kV"), "（",
                    std::to_string(m_op.staticGaps), " 个间隙时每个约 ", ReadingOf(eachMm, "mm"));
                if (gapsAtSpacing >= 1 && gapsAtSpacing <= kMostStaticGaps)
                    Append(way, "，或每个 ", ReadingOf(m_op.gapSpacingMm, "mm"), " 时用 ", ReadingOf(gapsAtSpacing),
                        " 个间隙");
                way += "），这样每个市电周期放电两次，电压是电容组能达到的最高";
            } else if (m_op.gap == GapKind::SynchronousRotary) {
                const double eachMm = CmToMm(supply::GapForBreakdownCm(ToKilo(v / kRotaryGaps)));
                Append(way, "把旋转火花隙电极对齐时的间距改为每个约 ", ReadingOf(eachMm, "mm"),
                    "，并让它在电容组电压最高时对齐");
            } else {
                const double eachMm = CmToMm(supply::GapForBreakdownCm(ToKilo(v / kRotaryGaps)));
                Append(way, "降低转速，或把电极对齐时的间距改为每个约 ", ReadingOf(eachMm, "mm"));
            }
        }
        const double low = kLeastAdvisedBankRatio * supply.resonantCapacitanceF;
        const double high = kMostAdvisedBankRatio * supply.resonantCapacitanceF;
        if (!(m_coil.bankCapacitanceF >= low && m_coil.bankCapacitanceF <= high)) {
            // A bank of the larger than resonant size from the capacitors at
            // hand, with enough of them in each string for the supply's peak.
            std::string& way = ways.emplace_back();
            Append(way, "把实际电容组（现在 ", ReadingOf(ToNano(m_coil.bankCapacitanceF), "nF"), "）改为谐振容量的 ",
                ReadingOf(kLeastAdvisedBankRatio), " 到 ", ReadingOf(kMostAdvisedBankRatio), " 倍（约 ",
                ReadingOf(ToNano(low)), " 到 ", ReadingOf(ToNano(high), "nF"), "）");
            if (const auto bank = AdvisedBank(supply))
                Append(way, "：用手头的电容，每串 ", std::to_string(bank->series), " 个、并联 ",
                    std::to_string(bank->parallel), " 串，得 ", ReadingOf(ToNano(bank->capacitanceF), "nF"),
                    "（每串耐压 ", ReadingOf(bank->series * m_coil.capacitorVolts, "V"), "）");
        }
        std::string advice;
        for (std::size_t i = 0; i < ways.size(); ++i) {
            if (i > 0)
                advice += "；或者";
            advice += ways[i];
        }
        return advice;
    }

    struct Bank {
        int series = 0;
        int parallel = 0;
        double capacitanceF = 0;
    };

    // The fewest capacitors at hand that make a bank within the advised
    // share of the resonant capacitance (or the nearest to π/2 of it), each
    // string rated for the supply's peak.
    std::optional<Bank> AdvisedBank(const SupplyFigures& supply) const
    {
        const double c = m_coil.capacitorF;
        const double rating = m_coil.capacitorVolts;
        if (!Usable(c) || !Usable(rating))
            return std::nullopt;
        const double least = std::ceil(supply.peakVoltageV / rating);
        if (!(least >= 1 && least <= kMostAdvisedCount))
            return std::nullopt;
        const double target = supply.largerThanResonantF;
        const double low = kLeastAdvisedBankRatio * supply.resonantCapacitanceF;
        const double high = kMostAdvisedBankRatio * supply.resonantCapacitanceF;
        std::optional<Bank> nearest;
        for (int parallel = 1; parallel <= kMostAdvisedCount; ++parallel) {
            const double series = std::max(least, std::round(c * parallel / target));
            if (series * parallel > kMostAdvisedCount)
                break;
            const Bank bank {static_cast<int>(series), parallel, c * parallel / series};
            if (bank.capacitanceF >= low && bank.capacitanceF <= high)
                return bank;
            if (!nearest
                || std::fabs(std::log(bank.capacitanceF / target))
                    < std::fabs(std::log(nearest->capacitanceF / target)))
                nearest = bank;
        }
        return nearest;
    }

    // The voltage the bank and the transformer see, with the gap firing and
    // should it not, against what they are made for.
    void Overvoltage(const GapFigures& gap, const SupplyFigures& supply)
    {
        const double peak = supply.peakVoltageV;
        if (gap.voltageWithoutFiringV > kOvervoltageShare * peak)
            Safety(Concat("火花隙不放电（或漏放）时，电容组和变压器上的电压在通电后一秒内会升到 ",
                ReadingOf(ToKilo(gap.voltageWithoutFiringV), "kV"), "，是电源峰值电压 ", ReadingOf(ToKilo(peak), "kV"),
                " 的 ", ReadingOf(gap.voltageWithoutFiringV / peak), " 倍：务必在变压器输出端并联约 ",
                ReadingOf(supply.safetyGapMm, "mm"), " 的安全间隙（在电源峰值电压下击穿）。"));
        if (m_fired && gap.highestBankVoltageV > kOvervoltageShare * peak)
            Safety(Concat("运行时电容组和变压器上的电压最高到 ", ReadingOf(ToKilo(gap.highestBankVoltageV), "kV"),
                "，高于电源峰值电压 ", ReadingOf(ToKilo(peak), "kV"), "：变压器的绝缘要承受这个电压。"));
        const double rated = m_coil.series * m_coil.capacitorVolts;
        const double most = m_fired ? gap.highestBankVoltageV : gap.voltageWithoutFiringV;
        if (m_coil.series > 0 && most > rated)
            Safety(Concat(m_fired ? "火花隙放电时电容组上的电压最高 " : "火花隙不放电时电容组上的电压会升到 ",
                ReadingOf(most, "V"), "，高于电容组的额定耐压 ", ReadingOf(rated, "V"), "（串联 ",
                std::to_string(m_coil.series), " 个 × 每个 ", ReadingOf(m_coil.capacitorVolts, "V"), "）：",
                m_fired ? "每次放电都会使电容过压。" : "电容会过压。"));
        const double rating = m_coil.supplyVolts * m_coil.supplyAmps;
        if (gap.supplyPowerW > kOvervoltageShare * rating)
            Safety(Concat("变压器每秒送出 ", ReadingOf(gap.supplyPowerW, "W"), "，超过它的额定功率 ",
                ReadingOf(rating, "VA"), "：会过热。"));
    }

    void Currents()
    {
        const CoilCircuit& coil = m_coil;
        GapFigures& gap = *m_out.gap;
        if (coil.series < 1 || coil.parallel < 1 || !Usable(coil.capacitorF) || !Usable(coil.capacitorVolts)) {
            Warn(Concat("无法计算电容组的电流：串联 ", std::to_string(coil.series), " 个、并联 ",
                std::to_string(coil.parallel), " 组，每个电容 ", ReadingOf(ToPico(coil.capacitorF), "pF"), "、",
                ReadingOf(coil.capacitorVolts, "V"), "，都应大于 0。"));
            return;
        }
        BankCurrentFigures& bank = m_out.bankCurrents.emplace();
        bank.capacitorVoltageV
            = std::max(gap.highestBankVoltageV, m_fired ? 0.0 : gap.voltageWithoutFiringV) / coil.series;
        // Below a safe voltage a capacitor needs no bleeder (and the time
        // constant's logarithm would have no sign to give).
        if (bank.capacitorVoltageV > supply::kSafeVolts) {
            bank.bleederOhm = supply::BleederOhm(
                coil.capacitorF, bank.capacitorVoltageV, supply::kSafeVolts, supply::kBleedSeconds);
            bank.bleederWatts = supply::BleederWatts(*bank.bleederOhm, bank.capacitorVoltageV);
        }
        const auto l2 = PrimaryH();
        if (!l2) {
            Warn("没有初级的抽头电感（需要场模型的谐振频率和图纸上的蚊香），所以没有计算电流和一次放电的过程。");
            return;
        }
        bank.peakCurrentBoundA = gap.firingVoltageV * std::sqrt(coil.bankCapacitanceF / *l2);
        bank.peakDvDtVPerUs = FromMicro(bank.peakCurrentBoundA / coil.parallel / coil.capacitorF);
        gap.gapResistanceOhm = ArcResistanceOhm(m_gaps, bank.peakCurrentBoundA);
        if (!coil.secondaryInductanceH || !coil.effectiveCapacitanceF || !coil.coupling) {
            Warn("没有场模型给出的次级等效电容或耦合系数，所以没有计算一次放电的过程。");
            return;
        }
        if (!m_fired) {
            Warn("火花隙不放电，所以没有一次放电的过程。");
            return;
        }
        m_out.bang = BangAt(gap.firingVoltageV, true);
        if (!m_out.bang)
            return;
        Winding(coil, m_out);
        bank.peakCurrentA = m_out.bang->primaryPeakCurrentA;
        bank.rmsCurrentPerStringA
            = std::sqrt(gap.breaksPerSecond * m_out.bang->primaryCurrentSquaredA2S) / coil.parallel;
        bank.peakDvDtVPerUs = FromMicro(*bank.peakCurrentA / coil.parallel / coil.capacitorF);
    }

    const Operation& m_op;
    const CoilCircuit& m_coil;
    OperationFigures m_out;
    int m_gaps = 0;
    double m_breakdownV = 0;
    bool m_fired = false;
    charging::Supply m_charging;
};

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
    return Finite({f.breakdownVoltageV, f.firingVoltageV, f.leastFiringVoltageV.value_or(0),
        f.mostFiringVoltageV.value_or(0), f.breaksPerSecond, f.bangEnergyJ, f.powerW, f.supplyPowerW,
        f.highestBankVoltageV, f.voltageWithoutFiringV, f.residualShare, f.twiceACycleVoltageV.value_or(0),
        f.advisedVoltageV.value_or(0), f.sparkLengthCm, f.sparkLengthLowCm, f.sparkLengthHighCm, f.gapResistanceOhm});
}

bool Finite(const charging::Charging& c)
{
    for (const charging::Sample& s : c.curve)
        if (!Finite({s.timeS, s.bankV, s.supplyV}))
            return false;
    for (const charging::Firing& f : c.firings)
        if (!Finite({f.timeS, f.voltageV}))
            return false;
    return Finite({c.spanS, c.bangsPerSecond, c.energyPerBangJ, c.gapPowerW, c.supplyPowerW, c.highestBankV});
}

bool Finite(const BankCurrentFigures& f)
{
    return Finite({f.peakCurrentBoundA, f.peakCurrentA.value_or(0), f.rmsCurrentPerStringA.value_or(0),
        f.peakDvDtVPerUs, f.capacitorVoltageV, f.bleederOhm.value_or(0), f.bleederWatts.value_or(0)});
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

double SeriesGapsBreakdownV(int gaps, double spacingMm)
{
    return FromKilo(gaps * supply::AirBreakdownKV(MmToCm(spacingMm)));
}

OperationFigures AnalyseOperation(const Operation& op, const CoilCircuit& coil)
{
    OperationFigures out = OperationAnalyst(op, coil).Run();
    KeepFinite(out.supply, "电源与电容组的配合", out);
    KeepFinite(out.gap, "火花隙的点火和功率", out);
    KeepFinite(out.charging, "电容组的充电过程", out);
    KeepFinite(out.bankCurrents, "电容组的电流", out);
    KeepFinite(out.bang, "一次放电的过程", out);
    KeepFinite(out.winding, "沿绕线的电压", out);
    return out;
}

} // namespace coil

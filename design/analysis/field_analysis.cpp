#include "design/analysis/field_analysis.h"

#include "design/analysis/resonance.h"
#include "design/field/coupling.h"
#include "design/field/solver.h"
#include "design/text/concat.h"
#include "design/text/numtext.h"
#include "design/text/units.h"

#include <cmath>
#include <numbers>
#include <variant>

namespace coil {

using namespace units;

namespace {

// A measured bare resonance is taken for a correction within this factor of
// the model's either way.
constexpr double kMostCalibration = 2;

// A bank as built this far from C2 is worth a sentence.
constexpr double kNotableDetuningPercent = 0.5;

class FieldAnalyst {
public:
    FieldAnalyst(const DesignModel& design, const Construction& construction)
        : m_design(design)
        , m_values(ValuesOfStepsDone(design))
    {
        m_out.construction = construction;
        if (design.operation())
            if (const auto* operation = std::get_if<Operation>(&design.operationRead());
                operation && operation->measuredBareKHz)
                m_out.measuredBareFrequencyHz = FromKilo(*operation->measuredBareKHz);
    }

    // The fundamental with the top load alone, as Run finds it.
    std::optional<double> Fundamental()
    {
        if (!Geometry())
            return std::nullopt;
        const auto loaded = field::SolveModes(m_coil);
        if (!loaded.ok())
            return std::nullopt;
        std::optional<double> frequency;
        Set(frequency, loaded.value().fundamentalHz);
        return frequency;
    }

    FieldFigures Run()
    {
        if (Geometry()) {
            Resonances();
            Calibrate();
            Tuning();
            Coupling();
        }
        return std::move(m_out);
    }

private:
    void Warn(std::string text) { m_out.warnings.push_back(std::move(text)); }

    // Sets `figure` when `value` is a finite number.
    static void Set(std::optional<double>& figure, double value)
    {
        if (std::isfinite(value))
            figure = value;
    }

    // The coil as the steps left it and the construction places it.
    bool Geometry()
    {
        const Construction& c = m_out.construction;
        const SecondaryStep& secondary = m_design.secondary();
        field::CoilGeometry& g = m_coil;
        g.radiusM = secondary.diameterCm / 2 * kMPerCm;
        g.heightM = static_cast<double>(secondary.vars.secHeight) * kCmPerWireUnit * kMPerCm;
        g.turns = secondary.vars.secTurns;
        g.baseHeightM = c.baseHeightCm * kMPerCm;
        if (!(g.radiusM > 0 && g.heightM > 0 && g.turns > 0)) {
            Warn("无法用场模型计算谐振：第一步算出的次级直径、绕线高度和匝数都应大于 0（直径 "
                + ReadingOf(secondary.diameterCm) + " cm，高度 " + ReadingOf(g.heightM / kMPerCm) + " cm，匝数 "
                + ReadingOf(g.turns) + "）。");
            return false;
        }

        g.topLoad.gapM = c.topLoadGapCm * kMPerCm;
        switch (c.topLoad) {
        case TopLoadShape::Sphere: {
            // The sphere given, or the one the second step worked out, from
            // its own variable.
            const double diameterCm = c.sphereDiameterCm ? *c.sphereDiameterCm : m_design.topLoad().sphereDiameterCm;
            if (diameterCm > 0) {
                g.topLoad.shape = field::TopLoadShape::Sphere;
                g.topLoad.diameterM = diameterCm * kMPerCm;
                m_out.sphereDiameterCm = diameterCm;
            } else {
                Warn("第二步没有算出顶端球体（直径为 " + ReadingOf(diameterCm)
                    + " cm），场模型按没有顶端计算；装的若是环形顶端，请在设计分析中把实际装上的顶端电极选为环形，并给"
                      "出它的外径和管径。");
            }
            break;
        }
        case TopLoadShape::Toroid:
            g.topLoad.shape = field::TopLoadShape::Toroid;
            g.topLoad.diameterM = c.majorDiameterCm * kMPerCm;
            g.topLoad.tubeDiameterM = c.minorDiameterCm * kMPerCm;
            break;
        case TopLoadShape::None:
            break;
        }

        // The drawn primary counts where it stands and the drawing found it.
        const auto& spiral = m_design.spiral();
        m_haveSpiral = m_design.primaryAccepted() && spiral.has_value();
        if (m_haveSpiral) {
            m_spiral = *spiral;
            m_winding = WindingOf(m_spiral, c.primaryConductorDiameterMm);
        }
        if (c.primary && m_haveSpiral)
            g.primary = field::PrimaryPlane {
                m_spiral.innerCm / 2 * kMPerCm, m_spiral.outerCm / 2 * kMPerCm, c.primaryHeightCm * kMPerCm};
        if (c.rail)
            g.rail = field::StrikeRail {
                c.rail->diameterCm * kMPerCm, c.rail->heightCm * kMPerCm, c.rail->tubeDiameterCm * kMPerCm};
        if (c.ceilingHeightCm)
            g.room.ceilingM = *c.ceilingHeightCm * kMPerCm;
        if (c.wallDistanceCm)
            g.room.wallM = *c.wallDistanceCm * kMPerCm;
        return true;
    }

    void Resonances()
    {
        const double l1H = FromMicro(m_values.l1UH.value_or(0));
        // The shape along the winding only for the running coil's analysis.
        const auto loaded
            = field::SolveModes(m_coil, m_design.operation() ? field::ModeShape::Wanted : field::ModeShape::Left);
        if (!loaded.ok()) {
            Warn("无法用场模型计算谐振：" + loaded.fault().message);
            return;
        }
        m_loaded = loaded.value();
        m_out.voltageShares = m_loaded.voltageShares;
        Unsettled(m_loaded, m_coil.topLoad.shape == field::TopLoadShape::None ? "裸次级" : "带顶端");
        Set(m_out.frequencyHz, m_loaded.fundamentalHz);
        Set(m_out.secondModeHz, m_loaded.secondModeHz);
        Shifts();

        field::CoilGeometry bareCoil = m_coil;
        bareCoil.topLoad = {};
        const auto bare = m_coil.topLoad.shape == field::TopLoadShape::None ? loaded : field::SolveModes(bareCoil);
        if (bare.ok() && m_coil.topLoad.shape != field::TopLoadShape::None)
            Unsettled(bare.value(), "不带顶端", false);
        if (bare.ok())
            Set(m_out.bareFrequencyHz, bare.value().fundamentalHz);
        else
            Warn("无法用场模型计算不带顶端的谐振：" + bare.fault().message);

        if (m_coil.topLoad.shape != field::TopLoadShape::None) {
            const auto alone = field::TopLoadCapacitanceF(m_coil);
            if (alone.ok())
                Set(m_out.topLoadCapacitanceF, alone.value());
            else
                Warn("无法计算顶端电极单独的电容：" + alone.fault().message);
        }

        if (l1H > 0 && std::isfinite(l1H)) {
            Set(m_out.effectiveCapacitanceF, ResonatingWith(m_loaded.fundamentalHz, l1H));
            if (m_out.bareFrequencyHz)
                Set(m_out.bareCapacitanceF, ResonatingWith(*m_out.bareFrequencyHz, l1H));
        } else {
            Warn("无法计算等效电容：参数表上的 L1 为 " + ReadingOf(ToMicro(l1H)) + " µH，应大于 0。");
        }
    }

    // What the room and the strike rail each do to the fundamental: the
    // coil with it against the coil without it, both at the coarsest
    // resolution (the coil with it was solved there first).
    void Shifts()
    {
        const auto shift
            = [&](const field::CoilGeometry& without, std::optional<double>& percent, std::string_view what) {
                  const auto hz = field::CoarsestFundamentalHz(without);
                  if (!hz.ok()) {
                      Warn(Concat("无法计算", what, "对谐振频率的影响：", hz.fault().message));
                      return;
                  }
                  Set(percent, ToPercent(m_loaded.coarsestFundamentalHz / hz.value() - 1));
              };
        if (m_coil.room.ceilingM || m_coil.room.wallM) {
            field::CoilGeometry without = m_coil;
            without.room = {};
            shift(without, m_out.roomShiftPercent, "房间（天花板和墙）");
        }
        if (m_coil.rail) {
            field::CoilGeometry without = m_coil;
            without.rail.reset();
            shift(without, m_out.railShiftPercent, "接地环");
        }
    }

    // The refinement stopped at its finest resolution before a frequency
    // settled: said, with how much it still moved.
    void Unsettled(const field::Modes& modes, std::string_view which, bool secondToo = true)
    {
        const auto say = [&](std::string_view mode, double change) {
            Warn(Concat("场模型加密到最细（", std::to_string(modes.sections), " 节）时，", which, mode,
                "仍在变化：最后一次加密改变了 ", ReadingOf(ToPercent(change)), "%，超过 ",
                ReadingOf(ToPercent(field::kSettledChange)), "%，这个频率可能有这么大的误差。"));
        };
        if (modes.lastChange >= field::kSettledChange)
            say("的谐振频率", modes.lastChange);
        if (secondToo && modes.secondLastChange >= field::kSettledChange)
            say("的第二个谐振频率", modes.secondLastChange);
    }

    // A resonance measured on the bare secondary corrects the prediction:
    // the capacitance that makes L1 resonate at the measured frequency
    // against the model's bare one, their difference taken as acting at the
    // top as the winding's own capacitance does in the lumped circuit
    // (f = 1/(2π·√(L·(C_top + C_self))), as the wizard's own resonance with
    // Medhurst's self-capacitance takes it). The model's figures stay as
    // they are; the tuning follows the corrected one.
    void Calibrate()
    {
        m_tunedHz = m_out.frequencyHz;
        if (!m_out.measuredBareFrequencyHz)
            return;
        const double l1H = FromMicro(m_values.l1UH.value_or(0));
        if (!m_out.bareCapacitanceF || !m_out.effectiveCapacitanceF || !m_out.bareFrequencyHz
            || !(l1H > 0 && std::isfinite(l1H))) {
            Warn("场模型没有算出裸次级和带顶端的等效电容，所以没有按实测的裸次级谐振频率校正。");
            return;
        }
        const double measuredHz = *m_out.measuredBareFrequencyHz;
        const double differenceF = ResonatingWith(measuredHz, l1H) - *m_out.bareCapacitanceF;
        const double correctedF = *m_out.effectiveCapacitanceF + differenceF;
        // The model meets published bare coils within a few percent; a
        // measurement twice or half its figure is more likely a harmonic or
        // a misreading than the coil.
        const double ratio = measuredHz / *m_out.bareFrequencyHz;
        if (!(correctedF > 0 && std::isfinite(correctedF)) || !(ratio >= 1 / kMostCalibration)
            || !(ratio <= kMostCalibration)) {
            Warn(Concat("实测的裸次级谐振频率 ", ReadingOf(ToKilo(measuredHz), "kHz"), " 是场模型的 ",
                ReadingOf(ToKilo(*m_out.bareFrequencyHz), "kHz"), " 的 ", ReadingOf(ratio),
                " 倍，相差太多，没有按它校正；", "请核对测量（测到的可能是更高的谐振，或者次级下端没有接地）。"));
            return;
        }
        Set(m_out.calibratedEffectiveCapacitanceF, correctedF);
        std::optional<double> corrected;
        Set(corrected, ResonantHz(l1H, correctedF));
        if (!corrected)
            return;
        m_out.calibratedFrequencyHz = corrected;
        m_tunedHz = corrected;
        const double off = ToPercent(*m_out.bareFrequencyHz / measuredHz - 1);
        Warn(Concat("按实测的裸次级谐振频率 ", ReadingOf(ToKilo(measuredHz), "kHz"), " 校正：场模型算出的 ",
            ReadingOf(ToKilo(*m_out.bareFrequencyHz), "kHz"), off >= 0 ? " 高了 " : " 低了 ", ReadingOf(std::fabs(off)),
            "%，相当于次级的电容", differenceF >= 0 ? "多出 " : "少了 ",
            ReadingOf(ToPico(std::fabs(differenceF)), "pF"), "；带顶端的谐振频率校正为 ",
            ReadingOf(ToKilo(*corrected), "kHz"), "（场模型 ",
            m_out.frequencyHz ? ReadingOf(ToKilo(*m_out.frequencyHz), "kHz") : std::string("—"),
            "），初级需要的电感、抽头位置、应绕匝数和耦合系数都按校正后的频率计算。"));
    }

    // The drawn spiral as built beside the drawing's formula for it.
    void DrawnInductance()
    {
        if (!m_haveSpiral)
            return;
        const double turns = m_spiral.turns;
        Set(m_out.drawnInductanceH, field::FlatSpiralInductanceH(m_winding, turns));
        Set(m_out.wheelerInductanceH,
            FromMicro(FlatSpiralInductanceUH(
                m_spiral.innerCm / kCmPerInch, (m_spiral.wireCm + m_spiral.gapCm) / kCmPerInch, turns)));
        if (!m_out.drawnInductanceH || !m_out.wheelerInductanceH || !(*m_out.wheelerInductanceH > 0))
            return;
        const double share = *m_out.drawnInductanceH / *m_out.wheelerInductanceH - 1;
        Warn(Concat("按实际导线（", ReadingOf(m_out.construction.primaryConductorDiameterMm),
            " mm）计算，图纸上蚊香的电感是 ", ReadingOf(ToMicro(*m_out.drawnInductanceH), "µH"), "，比 Wheeler 公式（",
            ReadingOf(ToMicro(*m_out.wheelerInductanceH), "µH"), "，适用于密绕）", share >= 0 ? "高 " : "低 ",
            ReadingOf(ToPercent(std::fabs(share))), "%；抽头与 k 都按实际导线计算。"));
    }

    // The primary's inductance at the predicted frequency with the bank as
    // built, and where on the drawn spiral, as built, it lies.
    void Tuning()
    {
        DrawnInductance();
        if (!m_tunedHz)
            return;
        if (!m_values.c2PF) {
            Warn("第三步还没有算出电容组容量 C2，所以没有初级需要的电感，也没有抽头位置和耦合系数。");
            return;
        }
        const double c2F = FromPico(*m_values.c2PF);
        if (!(c2F > 0 && std::isfinite(c2F))) {
            Warn("无法计算初级需要的电感：电容组容量 C2 为 " + ReadingOf(ToPico(c2F)) + " pF，应大于 0。");
            return;
        }
        if (!m_values.builtBankPF) {
            const BankValues& bank = m_design.bank().values;
            Warn(Concat("无法计算初级需要的电感：按图纸实际组成的电容组（串联 ", ReadingOf(bank.series), " 个、并联 ",
                ReadingOf(bank.parallel), " 串，每个 ", ReadingOf(bank.capacitorPF, "pF"), "）算不出容量。"));
            return;
        }
        const double builtF = FromPico(*m_values.builtBankPF);
        m_out.bankAsBuiltF = builtF;
        Set(m_out.l2TunedH, ResonatingWith(*m_tunedHz, builtF));
        Set(m_out.l2ForC2H, ResonatingWith(*m_tunedHz, c2F));
        // f goes as 1/√(L·C): a primary tuned for C2 meets the bank as built
        // at f·√(C2/C_built).
        Set(m_out.detuningForC2Percent, ToPercent(std::sqrt(c2F / builtF) - 1));
        if (m_out.detuningForC2Percent && std::fabs(*m_out.detuningForC2Percent) >= kNotableDetuningPercent) {
            const BankValues& bank = m_design.bank().values;
            Warn(Concat("按图纸实际组成的电容组（串联 ", ReadingOf(bank.series), " 个、并联 ", ReadingOf(bank.parallel),
                " 串，每个 ", ReadingOf(PicoToNano(bank.capacitorPF), "nF"), "）是 ", ReadingOf(ToNano(builtF), "nF"),
                "，不是参数表上的 C2 ", ReadingOf(ToNano(c2F), "nF"),
                "（电容个数只能取整）：初级需要的电感、抽头位置和",
                "应绕匝数都按实际的电容组计算；若按 C2 调谐抽头，初级的谐振频率会比次级",
                *m_out.detuningForC2Percent >= 0 ? "高 " : "低 ", ReadingOf(std::fabs(*m_out.detuningForC2Percent)),
                "%。"));
        }
        if (!m_out.l2TunedH)
            return;
        if (!m_haveSpiral) {
            Warn(m_design.drawingOpened() ? "图纸没有找到合适的蚊香，所以没有抽头位置，也没有耦合系数。"
                                          : "还没有打开图纸（初级蚊香），所以没有抽头位置，也没有耦合系数。");
            return;
        }
        const auto tap = field::FlatSpiralTurnsFor(m_winding, *m_out.l2TunedH);
        const auto most = field::FlatSpiralTurnsFor(m_winding, *m_out.l2TunedH * (1 + kTapRange));
        if (!tap || !most) {
            Warn("在图纸的蚊香上（按实际导线，最多 " + std::to_string(field::kMostSpiralTurns) + " 匝）找不到电感为 "
                + ReadingOf(ToMicro(*m_out.l2TunedH), "µH") + " 的抽头位置。");
            return;
        }
        m_out.tapTurns = *tap;
        m_out.turnsToWind = std::ceil(*most);
        // As the drawn spiral's copper is worked out (π·N·(Di + Do)/2), for
        // the turns to wind.
        const double n = *m_out.turnsToWind;
        Set(m_out.wireLengthToWindM,
            std::numbers::pi * n * (m_spiral.innerCm + n * (m_spiral.wireCm + m_spiral.gapCm)) / units::kCmPerM);
        if (*m_out.turnsToWind > m_spiral.turns)
            Warn(std::string(m_out.calibratedFrequencyHz ? "按校正后的谐振频率 " : "按场模型预测的谐振频率 ")
                + ReadingOf(ToKilo(*m_tunedHz), "kHz") + "，初级需要 " + ReadingOf(ToMicro(*m_out.l2TunedH), "µH")
                + "，抽头在从内端数第 " + ReadingOf(*tap) + " 匝；要能上下调 " + TapRangeText() + "，蚊香应绕 "
                + ReadingOf(*m_out.turnsToWind) + " 匝，比图纸上的 " + std::to_string(m_spiral.turns) + " 匝多 "
                + ReadingOf(*m_out.turnsToWind - m_spiral.turns) + " 匝（匝间距不变，支架模板上已标出）。");
    }

    // k = M / √(L1·L2) for the primary's turns up to the tap (the drawn ones
    // without a tap): M between those turns, as the rings of the spiral's
    // model (a part of a turn with its share of a ring), and the winding's
    // current sheet; L1 the wizard's, L2 those turns' own as built.
    std::optional<double> CouplingAt(double primaryHeightCm) const
    {
        const double turns = m_out.tapTurns ? *m_out.tapTurns : m_spiral.turns;
        std::vector<double> whole;
        double partM = 0;
        for (const field::WireRing& ring : field::SpiralRings(m_winding, turns)) {
            if (ring.weight == 1)
                whole.push_back(ring.radiusM);
            else
                partM = ring.weight
                    * field::SheetRingsMutualInductanceH(
                        m_coil.radiusM, m_coil.heightM, m_coil.turns, {ring.radiusM}, primaryHeightCm * kMPerCm);
        }
        const double mutualH = partM
            + field::SheetRingsMutualInductanceH(
                m_coil.radiusM, m_coil.heightM, m_coil.turns, whole, primaryHeightCm * kMPerCm);
        const double l2H = field::FlatSpiralInductanceH(m_winding, turns);
        const double k = mutualH / std::sqrt(FromMicro(m_values.l1UH.value_or(0)) * l2H);
        if (!std::isfinite(k) || !(k > 0))
            return std::nullopt;
        return k;
    }

    void Coupling()
    {
        if (!m_haveSpiral)
            return;
        const Construction& c = m_out.construction;
        const auto k = CouplingAt(c.primaryHeightCm);
        if (!k) {
            const double l1 = m_values.l1UH.value_or(0);
            if (!(l1 > 0 && std::isfinite(l1)))
                Warn("无法计算耦合系数 k：参数表上的 L1 为 " + ReadingOf(l1) + " µH，应大于 0。");
            else
                Warn("无法计算耦合系数 k：初级平面离次级太远（次级下端以下 " + ReadingOf(-c.primaryHeightCm, "cm")
                    + "），两者之间的互感小到算不出来，这样的初级与次级几乎没有耦合。");
            return;
        }
        m_out.coupling = *k;
        if (*k >= kLeastCoupling && *k <= kMostCoupling)
            return;

        // k grows as the primary's plane rises towards the winding; it may
        // lie from the floor up to the winding's lower end.
        const bool tooHigh = *k > kMostCoupling;
        const double bound = tooHigh ? kMostCoupling : kLeastCoupling;
        double low = tooHigh ? -c.baseHeightCm : c.primaryHeightCm;
        double high = tooHigh ? c.primaryHeightCm : 0;
        std::string text = "初级与次级的耦合系数 k 为 " + ReadingOf(*k) + "，"
            + (tooHigh ? "高于火花隙特斯拉线圈常用的 " + ReadingOf(kMostCoupling)
                        + "：耦合太紧，初级与次级之间容易飞弧，火花也容易沿次级表面爬下来。"
                    : *k < kLeastCoupling / 100 ? "远低于火花隙特斯拉线圈常用的 " + ReadingOf(kLeastCoupling)
                        + "：初级平面离次级太远（次级下端以下 " + ReadingOf(-c.primaryHeightCm, "cm")
                        + "），两者几乎没有耦合。"
                                                : "低于火花隙特斯拉线圈常用的 " + ReadingOf(kLeastCoupling)
                        + "：耦合太松，初级的能量传给次级太慢，损耗在火花隙里。");
        const auto atLow = CouplingAt(low);
        const auto atHigh = CouplingAt(high);
        if (atLow && atHigh && *atLow <= bound && bound <= *atHigh) {
            for (int step = 0; step < 60; ++step) {
                const double middle = 0.5 * (low + high);
                const auto at = CouplingAt(middle);
                if (!at)
                    break;
                (*at < bound ? low : high) = middle;
            }
            const double height = tooHigh ? low : high;
            m_out.couplingHeightCm = height;
            text += "把初级平面" + std::string(tooHigh ? "降低" : "升高") + "到"
                + (height < 0 ? "次级下端以下 " + ReadingOf(-height, "cm") : std::string("与次级下端齐平"))
                + "（即在设计分析中把" + std::string(ValueOf(ConstructionInput::PrimaryHeight).meaning) + "设为 "
                + ReadingOf(height) + "）时 k 为 " + ReadingOf(bound) + "。";
        } else if (tooHigh) {
            text += "即使初级平面放到地面上，k 仍高于 " + ReadingOf(kMostCoupling)
                + "：可以把次级垫得更高，或者加大蚊香与次级之间的距离。";
        } else {
            text += "初级平面已不能再抬高（蚊香的内径与次级一样宽，高过次级下端就会碰到次级）：可以减小次级的高径比，"
                    "或者选用更紧凑的蚊香（更小的匝间距）。";
        }
        Warn(std::move(text));
    }

    const DesignModel& m_design;
    const StepValues m_values;
    FieldFigures m_out;
    field::CoilGeometry m_coil;
    field::Modes m_loaded;
    // The frequency the primary is tuned to: the model's, or the corrected.
    std::optional<double> m_tunedHz;
    bool m_haveSpiral = false;
    SpiralDimensions m_spiral;
    field::FlatSpiralWinding m_winding;
};

} // namespace

std::string TapRangeText() { return std::to_string(kTapRangePercent) + "%"; }

field::FlatSpiralWinding WindingOf(const SpiralDimensions& spiral, double conductorDiameterMm)
{
    return {(spiral.innerCm / 2 + spiral.wireCm / 2) * kMPerCm, (spiral.wireCm + spiral.gapCm) * kMPerCm,
        MmToM(conductorDiameterMm / 2)};
}

std::optional<double> TurnsForInductance(double innerIn, double pitchIn, double inductanceUH)
{
    if (!(innerIn >= 0 && pitchIn > 0 && inductanceUH > 0) || !std::isfinite(innerIn + pitchIn + inductanceUH))
        return std::nullopt;
    // The inductance grows with every turn added outside: bracket, then halve.
    double low = 0;
    double high = 1;
    for (int step = 0; FlatSpiralInductanceUH(innerIn, pitchIn, high) < inductanceUH; ++step) {
        if (step > 200)
            return std::nullopt;
        low = high;
        high *= 2;
    }
    for (int step = 0; step < 100 && high - low > 1e-12 * high; ++step) {
        const double middle = 0.5 * (low + high);
        (FlatSpiralInductanceUH(innerIn, pitchIn, middle) < inductanceUH ? low : high) = middle;
    }
    return 0.5 * (low + high);
}

namespace {

std::optional<double> BuiltBankOf(const DesignModel& design)
{
    if (!design.bank().computed)
        return std::nullopt;
    return BankAsBuiltPF(design.bank().values);
}

} // namespace

std::optional<double> BankAsBuiltPF(const BankValues& bank)
{
    // Counts beyond any bank a builder could wire are no bank.
    const auto count = [](double n) { return n >= 1 && n <= 1e6 && n == std::floor(n); };
    if (!count(bank.series) || !count(bank.parallel) || !(bank.capacitorPF > 0 && std::isfinite(bank.capacitorPF)))
        return std::nullopt;
    const double built = bank.capacitorPF * bank.parallel / bank.series;
    if (!(built > 0 && std::isfinite(built)))
        return std::nullopt;
    return built;
}

StepValues ValuesOfStepsDone(const DesignModel& design)
{
    if (design.sheetFilled()) {
        const SheetValues& sheet = design.sheetValues();
        return {sheet.l1UH, sheet.c1PF, sheet.c2PF, BuiltBankOf(design)};
    }
    // As the sheet would show them: each result's text read and written
    // back through its 15 digits.
    StepValues values;
    if (design.secondary().nextEnabled)
        values.l1UH = ThroughText(ParseLenient(design.secondary().inductance));
    if (design.topLoad().nextEnabled)
        values.c1PF = ThroughText(ParseLenient(design.topLoad().capacitance));
    if (design.bank().computed)
        values.c2PF = ThroughText(ParseLenient(design.bank().results.capacitance));
    values.builtBankPF = BuiltBankOf(design);
    return values;
}

std::optional<double> FieldFrequencyHz(const DesignModel& design, const Construction& construction)
{
    return FieldAnalyst(design, construction).Fundamental();
}

FieldFigures AnalyseField(const DesignModel& design, const Construction& construction)
{
    return FieldAnalyst(design, construction).Run();
}

} // namespace coil

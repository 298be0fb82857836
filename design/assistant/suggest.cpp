#include "design/assistant/suggest.h"
#include "design/assistant/suggest_text.h"

#include "design/analysis/analysis.h"
#include "design/analysis/charging.h"
#include "design/analysis/supply.h"
#include "design/format/design_keys.h"
#include "design/run.h"
#include "design/text/concat.h"
#include "design/text/json_text.h"
#include "design/text/numtext.h"
#include "design/text/units.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace coil::assistant {
namespace {

using namespace units;

// The secondary's height against its diameter, by R. Quick's rule on the
// Tesla Coil Mailing List ("Tesla Coils", 3 May 1995,
// pupman.com/listarchives/1995/may/msg00033.html): 5:1 on a 4-inch form,
// 4:1 on a 6-inch one, 3:1 on 8 inches and more. Between them the ratio is
// taken on a straight line; a candidate may stray one either way of it, and
// never outside the wizard's own range, which its analysis warns about.
constexpr double kQuickSmallFormCm = 4 * units::kCmPerInch;
constexpr double kQuickLargeFormCm = 8 * units::kCmPerInch;
constexpr double kQuickSmallRatio = 5;
constexpr double kQuickLargeRatio = 3;
constexpr double kAspectLeeway = 1;

double AdvisedAspectRatio(double diameterCm)
{
    const double share
        = std::clamp((diameterCm - kQuickSmallFormCm) / (kQuickLargeFormCm - kQuickSmallFormCm), 0.0, 1.0);
    return kQuickSmallRatio + share * (kQuickLargeRatio - kQuickSmallRatio);
}

// The same post: "between 800 - 1000 turns total".
constexpr double kLeastTurns = 800;
constexpr double kMostTurns = 1000;

// Hobby spark-gap coils of this size ring between about 100 and 400 kHz:
// G. L. Johnson (Tesla Coil Impedance, Kansas State University) puts
// classical coils at about 500 kHz for the small ones down to 80 kHz for
// the very large; J. Kronjäger's high-voltage pages (kronjaeger.com) at 20
// to 400 kHz. The band is where both agree for a coil on a pipe.
constexpr double kLeastFrequencyHz = 100e3;
constexpr double kMostFrequencyHz = 400e3;
// The quick estimate (the free-space sphere with Medhurst's
// self-capacitance) runs 12 % to 27 % above the field model's resonance
// (README, the field model's comparison with published coils): before the
// field model it is held to a band this much wider either way, so that no
// candidate the field model would keep is dropped by the estimate.
constexpr double kEstimateLeeway = 1.5;

// Common PVC pipe, by outside diameter, cm: the metric pressure pipe of
// ISO 161-1 and GB/T 10002.1 (DN 50 to 160, the sizes sold for water
// mains and drains), and the US schedule-40 pipe of ASTM D1785 (2, 3, 4
// and 6 inch nominal).
constexpr std::array<double, 11> kPipesCm {5.0, 6.3, 7.5, 9.0, 11.0, 12.5, 16.0, 6.0325, 8.89, 11.43, 16.8275};

// The capacitor kind of the MMC parts: the pulse film capacitors the bank
// step advises first.
constexpr int kMmcKind = 4;

// Spheres for the top load, cm: the grid the search walks. Hollow metal
// spheres and float balls are sold in about these sizes.
constexpr std::array<int, 7> kSpheresCm {10, 15, 20, 25, 30, 40, 50};
// Winding heights at these ratios to the diameter, in steps of a quarter,
// whole centimetres: wider than any rule keeps, so that the rules choose.
constexpr double kLeastGridRatio = 2.5;
constexpr double kMostGridRatio = 7;
constexpr double kGridRatioStep = 0.25;

// The field model is worked out for this many candidates at most, the best
// by the quick score; each costs a few milliseconds.
constexpr std::size_t kFieldPool = 200;
// Designs answered, and the gap worked out for at most this many of the
// ranked ones.
constexpr std::size_t kMostProposals = 5;
constexpr std::size_t kLeastProposals = 3;
constexpr std::size_t kMostGapTrials = 40;

// A gap is set with a feeler gauge: metric sets step by 0.05 mm (20 to a
// millimetre). A gap a
// step narrower than advised fires a little lower and so surely twice a
// cycle; below two steps a gap is too small to set, and fewer gaps are used.
constexpr int kLeastGaugeSteps = 2;
constexpr double kGaugeStepsPerMm = 20;

// A whole number of gauge steps as millimetres typed: "0.35", not the
// product's last bits.
std::string GaugeText(double steps)
{
    std::string text;
    AppendNumberText(std::max<double>(kLeastGaugeSteps, steps) / kGaugeStepsPerMm, text);
    return text;
}

struct Candidate {
    double formerCm = 0;
    int wire = 0;
    int heightCm = 0;
    int sphereCm = 0;
    double score = 0; // smaller is better
};

std::string NumberText(double value)
{
    std::string text;
    AppendNumberText(value, text);
    return text;
}

// A former's diameter as typed: to a micrometre.
std::string DiameterText(double cm) { return NumberText(std::round(cm * 1e4) / 1e4); }

DesignInputs InputsOf(const DesignInputs& supply, const Candidate& c)
{
    DesignInputs in = supply;
    in.secondaryDiameter = DiameterText(c.formerCm);
    in.turns.clear();
    in.height = std::to_string(c.heightCm);
    in.wire = c.wire;
    in.wireDiameter.reset();
    in.topLoadWay = TopLoadWay::Sphere;
    in.sphereDiameter = std::to_string(c.sphereCm);
    in.area.reset();
    in.construction.reset();
    in.operation.reset();
    in.reached = DesignStep::Primary;
    return in;
}

// The quick score and the final one, by the builder's favour, from the
// effective capacitance of the secondary with its top load (F), the copper
// (m) and the resonance (Hz). For sparks, the voltage the top can reach:
// the least of what the sphere holds before it breaks out and what a bang
// from the supply's peak puts there without loss, V·√(C_bank/C_eff) (all
// its energy on the top); the supply's peak stands for the gap's firing
// voltage, which all candidates share.
double Score(const Favour& favour, double peakV, double bankF, double effectiveF, double sphereCm, double copperM,
    double frequencyHz)
{
    switch (favour.kind) {
    case FavourKind::Spark: {
        const double breakout = FromKilo(supply::SphereBreakoutKV(sphereCm / 2));
        const double bound = peakV * std::sqrt(bankF / effectiveF);
        return -std::min(breakout, bound);
    }
    case FavourKind::Copper:
        return copperM;
    case FavourKind::Frequency:
        return std::fabs(std::log(frequencyHz / std::sqrt(favour.lowHz * favour.highHz)));
    }
    return 0;
}

class Search {
public:
    Search(const SuggestInputs& in, const SearchControl& control)
        : m_in(in)
        , m_control(control)
        , m_operation(in.supply.operation.value_or(OperationInputs {}))
    {
    }

    Outcome<Suggestions> Run()
    {
        if (const auto* problem = std::get_if<OperationProblem>(&m_operationRead))
            return Fault {keys::KeyedMessage(*problem)};
        std::vector<Candidate> grid = Grid();
        if (grid.empty())
            return Fault {"没有可以尝试的骨架与漆包线。"};
        if (m_in.buyCapacitors)
            if (auto fault = ChoosePart(grid.front()))
                return *std::move(fault);
        if (auto fault = CheckBank(grid.front()))
            return *std::move(fault);
        std::vector<Candidate> kept;
        for (std::size_t i = 0; i < grid.size(); ++i) {
            if (Cancelled())
                return Fault {std::string(kCancelled)};
            if (i % 512 == 0)
                Progress(0.25 * static_cast<double>(i) / static_cast<double>(grid.size()));
            if (Quick(grid[i]))
                kept.push_back(grid[i]);
        }
        m_out.candidates = grid.size();
        std::stable_sort(
            kept.begin(), kept.end(), [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
        if (kept.size() > kFieldPool)
            kept.resize(kFieldPool);
        std::vector<Candidate> ranked;
        for (std::size_t i = 0; i < kept.size(); ++i) {
            if (Cancelled())
                return Fault {std::string(kCancelled)};
            Progress(0.25 + 0.6 * static_cast<double>(i) / static_cast<double>(kept.size()));
            if (Field(kept[i]))
                ranked.push_back(kept[i]);
        }
        std::stable_sort(
            ranked.begin(), ranked.end(), [](const Candidate& a, const Candidate& b) { return a.score < b.score; });
        if (!Choose(ranked))
            return Fault {std::string(kCancelled)};
        Progress(1);
        return std::move(m_out);
    }

private:
    static constexpr std::string_view kCancelled = kAssistantWords.cancelled;

    bool Cancelled() const { return m_control.cancel && m_control.cancel->load(std::memory_order_relaxed); }
    void Progress(double share) const
    {
        if (m_control.progress)
            m_control.progress(share);
    }
    void Drop(Rule rule) { ++m_out.dropped[static_cast<std::size_t>(rule)]; }

    std::vector<Candidate> Grid() const
    {
        std::vector<double> formers;
        for (double m : m_in.formersM)
            formers.push_back(MToCm(m));
        if (formers.empty())
            formers.assign(kPipesCm.begin(), kPipesCm.end());
        std::vector<int> wires = m_in.wires;
        if (wires.empty())
            for (int w = 0; w < kCustomWire; ++w)
                wires.push_back(w);
        std::vector<Candidate> grid;
        for (double d : formers)
            for (int wire : wires) {
                int last = 0;
                for (double r = kLeastGridRatio; r <= kMostGridRatio; r += kGridRatioStep) {
                    const int h = static_cast<int>(std::lround(r * d));
                    if (h <= last)
                        continue;
                    last = h;
                    for (int sphere : kSpheresCm)
                        grid.push_back({d, wire, h, sphere, 0});
                }
            }
        return grid;
    }

    // The capacitor to buy: of the common MMC parts, the one whose bank as
    // the wizard composes it from the part (step 3's own rule) comes
    // nearest the advised share of the resonant capacitance, never near
    // resonance; of two as near, the one with fewer capacitors.
    std::optional<Fault> ChoosePart(const Candidate& c)
    {
        const Operation* op = std::get_if<Operation>(&m_operationRead);
        const double advised = std::sqrt(kLeastAdvisedBankRatio * kMostAdvisedBankRatio);
        std::optional<std::size_t> best;
        double bestMiss = 0;
        double bestCount = 0;
        for (std::size_t i = 0; i < kCommonMmcParts.size(); ++i) {
            DesignInputs supply = m_in.supply;
            SetPart(supply, kCommonMmcParts[i]);
            RunDesign(InputsOf(supply, c), m_result);
            if (!op || !m_result.Reached(DesignStep::Sheet) || !m_result.design.bank().computed)
                continue;
            const BankValues& bank = m_result.design.bank().values;
            const std::optional<double> builtPF = BankAsBuiltPF(bank);
            if (!builtPF)
                continue;
            const double ratio = FromPico(*builtPF)
                / supply::ResonantCapacitanceF(bank.supplyVoltageV, FromMilli(bank.supplyCurrentMA), op->mainsHz);
            if (ratio >= supply::kNearResonanceLow && ratio <= supply::kNearResonanceHigh)
                continue;
            const double miss = std::fabs(std::log(ratio / advised));
            const double count = bank.series * bank.parallel;
            if (!best || miss < bestMiss || (miss == bestMiss && count < bestCount)) {
                best = i;
                bestMiss = miss;
                bestCount = count;
            }
        }
        if (!best) {
            // The steps' own message for the first part, where they refuse.
            SetPart(m_in.supply, kCommonMmcParts.front());
            RunDesign(InputsOf(m_in.supply, c), m_result);
            if (m_result.error && m_result.error->step == DesignStep::Bank)
                return Fault {Concat("电容组（第三步）：", m_result.error->message)};
            return Fault {"常见的 MMC 电容中没有一种能为这个电源组成电容组。"};
        }
        SetPart(m_in.supply, kCommonMmcParts[*best]);
        m_out.bank.part = best;
        return std::nullopt;
    }

    static void SetPart(DesignInputs& supply, const MmcPart& part)
    {
        // Whole volts and picofarads, as a builder types them into step 3.
        supply.capacitorRating = std::to_string(std::lround(part.ratingV));
        supply.capacitorCapacitance = std::to_string(std::lround(part.capacitancePF));
        supply.capacitorKind = kMmcKind;
    }

    // The bank is the supply's and the capacitor's, the same for every
    // candidate: the step refusing it refuses the search, and how it stands
    // against the transformer is said once.
    std::optional<Fault> CheckBank(const Candidate& c)
    {
        RunDesign(InputsOf(m_in.supply, c), m_result);
        if (m_result.error && m_result.error->step == DesignStep::Bank)
            return Fault {Concat("电容组（第三步）：", m_result.error->message)};
        if (!m_result.Reached(DesignStep::Sheet) || !m_result.design.bank().computed)
            return std::nullopt;
        const std::optional<double> builtPF = BankAsBuiltPF(m_result.design.bank().values);
        if (!builtPF)
            return Fault {"电容组（第三步）：按串联、并联个数组成的电容组无法计算，请检查电容的耐压和容量。"};
        BankNote& note = m_out.bank;
        note.bankAsBuiltF = FromPico(*builtPF);
        m_bankF = note.bankAsBuiltF;
        m_peakV = std::sqrt(2.0) * m_result.design.bank().values.supplyVoltageV;
        const Operation& op = std::get<Operation>(m_operationRead);
        note.resonantF = supply::ResonantCapacitanceF(m_result.design.bank().values.supplyVoltageV,
            FromMilli(m_result.design.bank().values.supplyCurrentMA), op.mainsHz);
        note.ratio = note.bankAsBuiltF / note.resonantF;
        if (note.part) {
            const MmcPart& part = kCommonMmcParts[*note.part];
            const BankValues& bank = m_result.design.bank().values;
            note.series = static_cast<int>(bank.series);
            note.parallel = static_cast<int>(bank.parallel);
            note.purchase
                = Concat("要买的电容：", part.name, "（", ReadingOf(ToNano(FromPico(part.capacitancePF))), " nF、",
                    ReadingOf(part.ratingV), " V，", part.source, "）", std::to_string(note.series * note.parallel),
                    " 个，每串 ", std::to_string(note.series), " 个，", std::to_string(note.parallel), " 串并联，组成 ",
                    ReadingOf(ToNano(note.bankAsBuiltF)), " nF 的电容组。");
        }
        if (note.ratio >= supply::kNearResonanceLow && note.ratio <= supply::kNearResonanceHigh)
            note.advice = Concat("电容组是变压器谐振容量的 ", ReadingOf(note.ratio),
                " 倍，接近谐振：火花隙不放电时电压会升到击穿变压器，务必接安全间隙，最好换一种电容组。");
        else if (note.ratio < kLeastAdvisedBankRatio || note.ratio > kMostAdvisedBankRatio)
            note.advice = Concat("电容组是变压器谐振容量的 ", ReadingOf(note.ratio), " 倍，不在常用的 ",
                ReadingOf(kLeastAdvisedBankRatio), " 到 ", ReadingOf(kMostAdvisedBankRatio),
                " 倍之间（McGuyer 推导的“大于谐振”的电容）：向导按第三步的规则组成电容组，每个设计都一样，"
                "火花隙按它调到每个市电周期放电两次。");
        return std::nullopt;
    }

    // Through the wizard's steps, and the rules the steps' own figures
    // settle; the quick score for those kept.
    bool Quick(Candidate& c)
    {
        RunDesign(InputsOf(m_in.supply, c), m_result);
        const DesignModel& design = m_result.design;
        if (m_result.error || !m_result.designComplete() || !m_result.analysis || !m_result.analysis->resonance
            || !design.spiral()) {
            Drop(Rule::Steps);
            return false;
        }
        const SpiralDimensions& spiral = *design.spiral();
        if (!design.outerLimitCm() || !(spiral.outerCm <= *design.outerLimitCm())) {
            Drop(Rule::PrimaryFit);
            return false;
        }
        const DesignAnalysis& a = *m_result.analysis;
        const double ratio = a.secondary.aspectRatio.value_or(0);
        const double advised = AdvisedAspectRatio(c.formerCm);
        if (!(ratio >= std::max(kLeastAspectRatio, advised - kAspectLeeway)
                && ratio <= std::min(kMostAspectRatio, advised + kAspectLeeway))) {
            Drop(Rule::AspectRatio);
            return false;
        }
        const double turns = a.secondary.turns.value_or(0);
        if (!(turns >= kLeastTurns && turns <= kMostTurns)) {
            Drop(Rule::Turns);
            return false;
        }
        const double estimate = a.resonance->frequencyWithSelfCapacitanceHz.value_or(0);
        if (!(estimate >= kLeastFrequencyHz / kEstimateLeeway && estimate <= kMostFrequencyHz * kEstimateLeeway)) {
            Drop(Rule::Frequency);
            return false;
        }
        if (!FitsRoom(c, spiral.outerCm)) {
            Drop(Rule::Room);
            return false;
        }
        const double selfPF = a.secondary.selfCapacitancePF.value_or(0);
        const double effectiveF = FromPico(design.sheetValues().c1PF + selfPF);
        const double copper
            = a.secondary.wireLengthM.value_or(0) + (a.primary ? a.primary->wireLengthM.value_or(0) : 0);
        c.score = Score(m_in.favour, m_peakV, m_bankF, effectiveF, c.sphereCm, copper, estimate);
        return std::isfinite(c.score);
    }

    bool FitsRoom(const Candidate& c, double primaryOuterCm) const
    {
        const double heightM = (Construction {}.baseHeightCm + c.heightCm + c.sphereCm) * units::kMPerCm;
        const double diameterM = std::max<double>(c.sphereCm, primaryOuterCm) * units::kMPerCm;
        return !(m_in.roomHeightM && heightM > *m_in.roomHeightM)
            && !(m_in.roomDiameterM && diameterM > *m_in.roomDiameterM);
    }

    // The primary as it is to be wound, the turns to wind included.
    static double WoundOuterCm(const SpiralDimensions& spiral, const FieldFigures& field)
    {
        const double turns = std::max<double>(spiral.turns, field.turnsToWind.value_or(0));
        return std::max(spiral.outerCm, spiral.innerCm + 2 * turns * (spiral.gapCm + spiral.wireCm));
    }

    // The field model's figures for the coil as built with the defaults,
    // and the rules they settle; the final score.
    bool Field(Candidate& c)
    {
        RunDesign(InputsOf(m_in.supply, c), m_result);
        const DesignAnalysis a = AnalyseAsBuilt(m_result.design);
        if (!a.field || !a.field->frequencyHz || !a.field->effectiveCapacitanceF) {
            Drop(Rule::Steps);
            return false;
        }
        const FieldFigures& f = *a.field;
        const double frequency = *f.frequencyHz;
        if (!(frequency >= kLeastFrequencyHz && frequency <= kMostFrequencyHz)) {
            Drop(Rule::Frequency);
            return false;
        }
        if (!FitsRoom(c, WoundOuterCm(*m_result.design.spiral(), f))) {
            Drop(Rule::Room);
            return false;
        }
        if (!f.coupling || !(*f.coupling >= kLeastCoupling && *f.coupling <= kMostCoupling)) {
            Drop(Rule::Coupling);
            return false;
        }
        if (m_in.favour.kind == FavourKind::Frequency
            && !(frequency >= m_in.favour.lowHz && frequency <= m_in.favour.highHz)) {
            Drop(Rule::FavouredBand);
            return false;
        }
        const double copper = a.secondary.wireLengthM.value_or(0) + f.wireLengthToWindM.value_or(0);
        c.score = Score(m_in.favour, m_peakV, m_bankF, *f.effectiveCapacitanceF, c.sphereCm, copper, frequency);
        return std::isfinite(c.score);
    }

    // The gap of the operation set to `volts`: each gap a whole number of
    // gauge steps, the step below what breaks down at its share.
    OperationInputs GapSetTo(double volts) const
    {
        OperationInputs op = m_operation;
        const Operation& read = std::get<Operation>(m_operationRead);
        const auto steps = [](double kilovolts) {
            return std::floor(CmToMm(supply::GapForBreakdownCm(kilovolts)) * kGaugeStepsPerMm);
        };
        if (read.gap == GapKind::Static) {
            int gaps = read.staticGaps;
            while (gaps > 1 && steps(ToKilo(volts / gaps)) < kLeastGaugeSteps)
                --gaps;
            op.staticGaps = std::to_string(gaps);
            op.gapSpacing = GaugeText(steps(ToKilo(volts / gaps)));
        } else {
            op.gapSpacing = GaugeText(steps(ToKilo(volts / kRotaryGaps)));
        }
        return op;
    }

    // The design run as it is to be proposed: the operation with its gap
    // set to fire twice every mains cycle with the most voltage the bank
    // reaches (the analysis's own advice), then run again so set.
    std::optional<DesignInputs> WithGapSet(const Candidate& c)
    {
        DesignInputs in = InputsOf(m_in.supply, c);
        in.operation = m_operation;
        RunDesign(in, m_result);
        if (!m_result.analysis || !m_result.analysis->operation || !m_result.analysis->operation->gap)
            return std::nullopt;
        const CoilCircuit circuit = CircuitOf(m_result.design, m_result.analysis->field);
        const Operation& read = std::get<Operation>(m_operationRead);
        const charging::Supply supply {
            circuit.supplyVolts, circuit.supplyAmps, read.mainsHz, read.windingOhm, circuit.bankCapacitanceF};
        const Outcome<double> twice
            = charging::TwiceACycleBreakdownV(supply, m_result.analysis->operation->gap->residualShare);
        if (!twice.ok())
            return std::nullopt;
        in.operation = GapSetTo(twice.value());
        RunDesign(in, m_result);
        const DesignAnalysis* a = m_result.analysis ? &*m_result.analysis : nullptr;
        if (m_result.error || !a || !a->operation || !a->operation->gap || !a->field)
            return std::nullopt;
        const GapFigures& gap = *a->operation->gap;
        // A usable rate: as often as the analysis expects of the gap, less
        // its share for misses. A gap firing below the supply's peak, which
        // the analysis also warns of, is the bank's doing, the same for
        // every candidate, and is said with the bank.
        const double expected = read.gap == GapKind::AsynchronousRotary ? read.breaksPerSecond : 2 * read.mainsHz;
        if (!(gap.breaksPerSecond >= kMissingShare * expected))
            return std::nullopt;
        return in;
    }

    // The best ranked designs whose gap fires, different formers first.
    bool Choose(const std::vector<Candidate>& ranked)
    {
        std::vector<bool> tried(ranked.size(), false);
        std::size_t trials = 0;
        for (int pass = 0; pass < 2 && m_out.proposals.size() < kMostProposals; ++pass) {
            if (pass == 1 && m_out.proposals.size() >= kLeastProposals)
                break;
            for (std::size_t i = 0; i < ranked.size() && m_out.proposals.size() < kMostProposals; ++i) {
                if (tried[i] || trials >= kMostGapTrials)
                    continue;
                const Candidate& c = ranked[i];
                const bool sameFormer = std::any_of(
                    m_chosen.begin(), m_chosen.end(), [&](const Candidate& o) { return o.formerCm == c.formerCm; });
                const bool sameCoil = std::any_of(m_chosen.begin(), m_chosen.end(),
                    [&](const Candidate& o) { return o.formerCm == c.formerCm && o.wire == c.wire; });
                if ((pass == 0 && sameFormer) || sameCoil)
                    continue;
                if (Cancelled())
                    return false;
                tried[i] = true;
                ++trials;
                Progress(0.85 + 0.15 * static_cast<double>(trials) / kMostGapTrials);
                std::optional<DesignInputs> design = WithGapSet(c);
                if (!design) {
                    Drop(Rule::GapFiring);
                    continue;
                }
                m_chosen.push_back(c);
                Propose(c, std::move(*design));
            }
        }
        return true;
    }

    // The proposal from the last run (WithGapSet's), which is the design's.
    void Propose(const Candidate& c, DesignInputs design)
    {
        const DesignAnalysis& a = *m_result.analysis;
        const FieldFigures& f = *a.field;
        const GapFigures& gap = *a.operation->gap;
        Proposal& p = m_out.proposals.emplace_back();
        p.design = std::move(design);
        TradeOffs& t = p.tradeOffs;
        t.sparkLengthM = gap.sparkLengthCm * units::kMPerCm;
        t.sparkLengthLowM = gap.sparkLengthLowCm * units::kMPerCm;
        t.sparkLengthHighM = gap.sparkLengthHighCm * units::kMPerCm;
        t.frequencyHz = f.frequencyHz.value_or(0);
        t.coupling = f.coupling.value_or(0);
        t.secondaryWireM = a.secondary.wireLengthM.value_or(0);
        t.primaryWireM = f.wireLengthToWindM.value_or(0);
        t.windingHeightM = a.secondary.heightCm.value_or(0) * units::kMPerCm;
        t.coilHeightM = (f.construction.baseHeightCm + c.heightCm + c.sphereCm) * units::kMPerCm;
        t.coilDiameterM = std::max<double>(c.sphereCm, WoundOuterCm(*m_result.design.spiral(), f)) * units::kMPerCm;
        t.breakoutVoltageV = FromKilo(supply::SphereBreakoutKV(c.sphereCm / 2.0));
        t.firingVoltageV = gap.firingVoltageV;
        t.topVoltageBoundV = gap.firingVoltageV * std::sqrt(m_bankF / f.effectiveCapacitanceF.value_or(1));
        t.bangsPerSecond = gap.breaksPerSecond;
        p.reason = Reason(c, t, a, m_out.proposals.size());
        CoilOutline& o = p.outline;
        const SpiralDimensions& spiral = *m_result.design.spiral();
        o.baseHeightM = f.construction.baseHeightCm * units::kMPerCm;
        o.secondaryDiameterM = c.formerCm * units::kMPerCm;
        o.windingHeightM = c.heightCm * units::kMPerCm;
        o.sphereDiameterM = c.sphereCm * units::kMPerCm;
        o.primaryInnerDiameterM = spiral.innerCm * units::kMPerCm;
        o.primaryOuterDiameterM = WoundOuterCm(spiral, f) * units::kMPerCm;
        o.primaryHeightM = f.construction.primaryHeightCm * units::kMPerCm;
    }

    std::string Reason(const Candidate& c, const TradeOffs& t, const DesignAnalysis& a, std::size_t place) const
    {
        std::string why;
        switch (m_in.favour.kind) {
        case FavourKind::Spark:
            why = Concat("顶端 ", std::to_string(c.sphereCm), " cm 金属球约在 ",
                ReadingOf(ToKilo(t.breakoutVoltageV), "kV"), " 起晕，一次放电无损耗时顶端最高 ",
                ReadingOf(ToKilo(t.topVoltageBoundV), "kV"), "，两者较小的一个在通过检查的设计中排第 ",
                std::to_string(place));
            break;
        case FavourKind::Copper:
            why = Concat("次级与初级共用线 ", ReadingOf(t.secondaryWireM + t.primaryWireM, "m"),
                "，在通过检查的设计中用线第 ", std::to_string(place), " 少");
            break;
        case FavourKind::Frequency:
            why = Concat("谐振频率 ", ReadingOf(ToKilo(t.frequencyHz), "kHz"), " 在所要的 ",
                ReadingOf(ToKilo(m_in.favour.lowHz)), " 到 ", ReadingOf(ToKilo(m_in.favour.highHz), "kHz"),
                " 之间，离中间第 ", std::to_string(place), " 近");
            break;
        }
        return Concat(why, "。次级 ", ReadingOf(c.formerCm, "cm"), " × ", std::to_string(c.heightCm), " cm（高径比 ",
            ReadingOf(a.secondary.aspectRatio.value_or(0)), "）、", WireCaption(c.wire), "漆包线约 ",
            ReadingOf(std::round(a.secondary.turns.value_or(0))), " 匝；场模型谐振 ",
            ReadingOf(ToKilo(t.frequencyHz), "kHz"), "，耦合系数 k = ", ReadingOf(t.coupling),
            "；火花隙调好后每秒放电 ", ReadingOf(std::round(t.bangsPerSecond)), " 次。");
    }

    SuggestInputs m_in; // its capacitor chosen, where it is to be bought
    const SearchControl& m_control;
    OperationInputs m_operation;
    std::variant<Operation, OperationProblem> m_operationRead {ReadOperation(m_operation)};
    DesignResult m_result;
    Suggestions m_out;
    std::vector<Candidate> m_chosen;
    double m_bankF = 0;
    double m_peakV = 0;
};

} // namespace

std::string_view RuleKey(Rule rule)
{
    static constexpr std::array<std::string_view, kRuleCount> kKeys {"steps", "primary_fit", "aspect_ratio", "turns",
        "frequency", "room", "coupling", "favoured_band", "gap_firing"};
    return kKeys[static_cast<std::size_t>(rule)];
}

Outcome<Suggestions> Suggest(const SuggestInputs& in, const SearchControl& control)
{
    return Search(in, control).Run();
}

} // namespace coil::assistant

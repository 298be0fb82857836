#pragma once

#include "design/analysis/field_analysis.h"
#include "design/analysis/operation.h"
#include "design/model/model.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// What the design will do and what to buy: the resonant frequency, the
// secondary's own capacitance, the wire needed and how the bank stands up to
// the supply. Worked out from the numbers the steps computed with (the
// secondary as its last calculation saw it, the bank's and the sheet's values,
// the drawing's spiral), as far as the steps done so far go: the secondary
// after the first step, the resonances once the second is done too, the bank
// after the third, the primary once the drawing has accepted a spiral. It
// changes none of the windows' texts.
namespace coil {

// The figures' names, as the warnings and the report give them.
namespace figure_names {
inline constexpr std::string_view kTurns = "次级匝数";
inline constexpr std::string_view kHeight = "绕线高度";
inline constexpr std::string_view kAspect = "高径比 H/D";
inline constexpr std::string_view kSecondaryWire = "次级漆包线长度";
inline constexpr std::string_view kSelfCapacitance = "次级自身电容";
inline constexpr std::string_view kFrequency = "谐振频率";
inline constexpr std::string_view kFrequencyWithSelf = "计入自身电容后的谐振频率";
inline constexpr std::string_view kL2WithSelf = "计入自身电容后所需的初级电感 L2";
inline constexpr std::string_view kBareFrequency = "不带顶端的次级自身谐振频率（Medhurst）";
inline constexpr std::string_view kPeak = "电源峰值电压";
inline constexpr std::string_view kRated = "电容组额定耐压";
inline constexpr std::string_view kBang = "每次放电的能量";
inline constexpr std::string_view kSupply = "电源功率";
inline constexpr std::string_view kPrimaryWire = "初级铜线长度";
} // namespace figure_names

// Each figure is absent when it cannot be worked out; a warning then says
// which and why. Frequencies are in Hz. The figures worked from the wizard's
// own values (its turns, cm, µH and pF) stay in those units: converted to SI
// and back they would differ from the recorded answers in the last bit.
struct SecondaryFigures {
    std::optional<double> turns; // as the secondary step used them
    std::optional<double> heightCm; // the winding height the step used
    std::optional<double> aspectRatio; // height over diameter
    std::optional<double> wireLengthM; // turns × π × diameter
    std::optional<double> selfCapacitancePF; // Medhurst's fit
};

struct ResonanceFigures {
    std::optional<double> frequencyHz; // of L1 with C1, which both circuits are tuned to
    std::optional<double> frequencyWithSelfCapacitanceHz; // of L1 with C1 and the self-capacitance
    std::optional<double> l2WithSelfCapacitanceUH; // the primary that matches the secondary then
    std::optional<double> bareFrequencyHz; // of L1 with the self-capacitance alone, before the top load is fitted
};

struct BankFigures {
    std::optional<double> peakVoltageV; // of the supply, √2 × V
    std::optional<double> ratedVoltageV; // capacitors in series × derated voltage
    std::optional<double> bangEnergyJ; // stored in the bank at the supply's peak
    std::optional<double> supplyVA; // V × I
};

struct PrimaryFigures {
    std::optional<double> wireLengthM; // of the drawn flat spiral's turns
};

// Whose values figures are of where a value typed cannot be used yet: the
// last usable ones the design had, or the defaults, when it had none of its
// own that could be used.
enum class StandIn { None, LastUsable, Defaults };

struct DesignAnalysis {
    SecondaryFigures secondary;
    // Present once the first two steps are done.
    std::optional<ResonanceFigures> resonance;
    // Present once the bank has been computed.
    std::optional<BankFigures> bank;
    // Present when the drawing accepted a number of turns.
    std::optional<PrimaryFigures> primary;
    // The steps not yet done, in one line; empty once the drawing is open.
    std::string missing;
    // Short sentences, each naming the figures involved.
    std::vector<std::string> warnings;
    // Which of them are about safety (indices into warnings, in order): a
    // part overstressed, a voltage that can kill or break something. The
    // report gives them first.
    std::vector<std::size_t> safetyWarnings;
    // A construction value that could not be used (AnalyseAsBuilt): said
    // after the warnings by whoever shows them, naming the value in its
    // reader's words (the sheet by its meaning, the command line by its key).
    std::optional<ConstructionFault> unusableConstruction;
    // The field model's figures, when asked for.
    std::optional<FieldFigures> field;
    // How the coil runs, when the design says how it is run (its warnings
    // are among the warnings above).
    std::optional<OperationFigures> operation;
    // Analysed as edited (AnalyseAsEdited): whose construction the field
    // figures are of, and whose operation the running figures are of, where
    // the design's own cannot be used.
    StandIn constructionStandIn = StandIn::None;
    StandIn operationStandIn = StandIn::None;
};

// The aspect ratio hobby practice recommends for a secondary.
inline constexpr double kLeastAspectRatio = 3;
inline constexpr double kMostAspectRatio = 6;

// A single-layer secondary's own capacitance, pF, from its winding's height
// and diameter in cm: C = 0.1126·h + 0.08·D + 0.27·D·√(D/h), within 8 % of
// Medhurst's measured table (1947) for h/D from 1 to 5.
double MedhurstSelfCapacitancePF(double heightCm, double diameterCm);

// The first two steps are done: the analysis has a resonance to give.
bool AnalysisAvailable(const DesignModel& design);

// The analysis of a design as far as its steps have been calculated (the
// first at least); with a construction, and the first two steps done, the
// field model's figures for the coil so built too.
DesignAnalysis AnalyseDesign(const DesignModel& design, const std::optional<Construction>& field = std::nullopt);

// The coil as designed, as the operation's figures take it: the supply and
// the bank once the bank is computed, L1 once the secondary is, and the
// primary at its tap, the effective capacitance and the coupling from the
// field figures when they have them.
CoilCircuit CircuitOf(const DesignModel& design, const std::optional<FieldFigures>& field);

// The construction the design gives, or the defaults, as the model read it;
// a value that cannot be used is refused, saying which and why.
const ConstructionReading& ConstructionOf(const DesignModel& design);
// The last construction of the design that could be used (its defaults
// until one could): what the analysis shows while the one typed cannot be.
const ConstructionReading& LastUsableConstructionOf(const DesignModel& design);

// The analysis with the field model's figures for the coil as the design's
// construction (or the defaults) builds it, as the printed sheet gives it;
// a construction value that cannot be used is given instead
// (unusableConstruction).
DesignAnalysis AnalyseAsBuilt(const DesignModel& design);

// The analysis as the user edits the construction and the operation: the
// field model's figures for the coil as the construction builds it and the
// running figures for the operation as typed; while a value of either
// cannot be used, those of the last usable one (the defaults until there was
// one), marked as standing in, so that the figures stay while a number is
// typed through texts that are not yet one ("0", "0.").
DesignAnalysis AnalyseAsEdited(const DesignModel& design);

// The line over figures that stand in for a construction or an operation
// that cannot be used, saying whose they are; empty when none do.
std::string StandInNote(const DesignAnalysis& analysis);

// Which resonance the retuning sentence gives: the field model's of the coil
// as built (a solve of some milliseconds), or the quick estimate from L1, C1
// and Medhurst's self-capacitance where no field figures were asked for.
enum class RetuningResonance { FieldModel, Medhurst };

// For a drawing that stopped without a spiral, its L2 out of the flat
// spiral's reach: one sentence with the coil's resonance (the field model's
// for the coil as built, the design's construction or the last usable one;
// or Medhurst's estimate) and the bank capacitance C2 that would tune it
// with a primary the drawing can give. None for any other design.
std::optional<std::string> RetuningAdvice(
    const DesignModel& design, RetuningResonance resonance = RetuningResonance::FieldModel);

} // namespace coil

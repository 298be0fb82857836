#pragma once

#include "design/analysis/bang.h"
#include "design/analysis/charging.h"
#include "design/model/operation_inputs.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

// From how the coil is run (design/model/operation_inputs.h) and the coil
// as built, what happens between the wall and the spark: whether the bank
// rings the transformer up, at what voltage and how often the gap fires (the
// bank's charging followed in time, design/analysis/charging.h), the power,
// the bank's currents, one bang in time and the spark to expect.
namespace coil {

// The coil as built, in numbers: the supply from the steps, the bank as the
// sheet tells the builder to wire it, the primary at its tap, the
// secondary's effective capacitance and the coupling from the field model
// when it could work them out.
struct CoilCircuit {
    double supplyVolts = 0;
    double supplyAmps = 0;
    double bankCapacitanceF = 0; // as built: one capacitor × strings ÷ capacitors in a string
    int series = 0; // capacitors in a string
    int parallel = 0; // strings
    double capacitorF = 0; // one capacitor
    double capacitorVolts = 0; // one capacitor's rating after derating
    std::optional<double> primaryInductanceH; // at the tap
    std::optional<double> secondaryInductanceH; // L1
    std::optional<double> effectiveCapacitanceF; // the secondary's with its top load
    std::optional<double> coupling; // k at the tap
    // The winding: its turns, its height, and the fundamental's voltage at
    // its joints as shares of the top's (empty: not worked out).
    double secondaryTurns = 0;
    double windingHeightM = 0;
    std::vector<double> voltageShares;
};

struct SupplyFigures {
    double peakVoltageV = 0; // √2·V
    double resonantCapacitanceF = 0; // C_res
    double bankRatio = 0; // the bank as built / C_res
    double largerThanResonantF = 0; // the static gap's usual bank
    double safetyGapMm = 0; // breaks down at the supply's peak voltage
    double windingOhm = 0; // the transformer's, as given; 0: its losses not counted
};

// What the gap does as the bank charges, over a second after switch-on.
struct GapFigures {
    double breakdownVoltageV = 0; // of the gaps as set (a rotary's lined up): the sum of each one's
    double firingVoltageV = 0; // the typical (median) firing's; the breakdown when it never fires
    std::optional<double> leastFiringVoltageV; // only when it fires
    std::optional<double> mostFiringVoltageV;
    double breaksPerSecond = 0;
    double bangEnergyJ = 0; // the mean of ½·C·(V² − V_left²)
    double powerW = 0; // what the gap takes from the bank
    double supplyPowerW = 0; // what the supply gives
    double highestBankVoltageV = 0; // on the bank and the transformer, running
    double voltageWithoutFiringV = 0; // the same should the gap never fire
    double residualShare = 0; // the bank's voltage a bang leaves, of the firing's
    // The breakdown at which the gap would fire twice every mains cycle with
    // the most voltage the bank reaches; only when it misfires as set.
    std::optional<double> twiceACycleVoltageV;
    // It never fires, fires seldom or far below the supply's peak: a
    // warning says so, and what to change.
    bool misfires = false;
    // That breakdown, when it is another setting than the one set and the
    // warning advises it.
    std::optional<double> advisedVoltageV;
    double sparkLengthCm = 0; // Freau's estimate, and its spread
    double sparkLengthLowCm = 0;
    double sparkLengthHighCm = 0;
    double gapResistanceOhm = 0; // the arcs taken as a resistance for the bang
};

struct BankCurrentFigures {
    double peakCurrentBoundA = 0; // V_fire·√(C2/L2) without coupling or loss
    std::optional<double> peakCurrentA; // the bang's
    std::optional<double> rmsCurrentPerStringA; // over a second of bangs
    double peakDvDtVPerUs = 0; // on each capacitor at the peak current
    double capacitorVoltageV = 0; // on each capacitor at the highest voltage running
    // Across each capacitor; none when it never holds more than a safe
    // voltage.
    std::optional<double> bleederOhm;
    std::optional<double> bleederWatts;
};

// The voltage along the winding as the top reaches the bang's peak: where
// it is steepest, per turn and per centimetre, and at each joint.
struct WindingFigures {
    double largestVoltsPerTurn = 0;
    double largestKVPerCm = 0;
    double steepestAtCm = 0; // the steepest section's middle, above the winding's lower end
    double windingHeightCm = 0;
    std::vector<double> jointKV; // from the first joint above the base to the top
};

// Each group is absent when the coil's numbers it needs are not there (a
// step not done, a value not positive); a warning then says which.
struct OperationFigures {
    std::optional<SupplyFigures> supply;
    std::optional<GapFigures> gap;
    std::optional<BankCurrentFigures> bankCurrents;
    std::optional<bang::Bang> bang;
    std::optional<WindingFigures> winding;
    // The bank's voltage over the last mains cycles of the second followed,
    // with the firings.
    std::optional<charging::Charging> charging;
    std::vector<std::string> warnings;
    // Which of the warnings are about safety (indices, in order): a part
    // overstressed, a voltage that can kill or break something.
    std::vector<std::size_t> safetyWarnings;
};

// A short arc burns at a few tens of volts, most of it in the electrode
// falls ("Cathode region of a vapour arc", Nature 212, 64, 1966): taken here
// as this much per gap.
inline constexpr double kArcVoltsPerGap = 20;
// A rotary gap fires across two gaps in series: fixed electrode to rotor and
// rotor to the other fixed electrode.
inline constexpr int kRotaryGaps = 2;

// The breakdown of `gaps` equal gaps in series, `spacingMm` each: each gap
// must break down on its own, so their voltages add ("Total gap voltage is
// approximately additive", B. Hickman, Tesla Coil Mailing List, "Re: Mini
// Tesla", January 1999), not the voltage of one gap as wide as all of them,
// which for gaps of a millimetre or less is a fifth lower.
double SeriesGapsBreakdownV(int gaps, double spacingMm);

// Fewer bangs than this share of twice a cycle (or of the rotary's
// presentations) is a gap that misses.
inline constexpr double kMissingShare = 0.9;

// A bank built to this many times the resonant capacitance is what
// builders aim for with a static or synchronous gap (π/2, the larger than
// resonant value; supply.h).
inline constexpr double kLeastAdvisedBankRatio = 1.5;
inline constexpr double kMostAdvisedBankRatio = 1.6;

OperationFigures AnalyseOperation(const Operation& operation, const CoilCircuit& coil);

} // namespace coil

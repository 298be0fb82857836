#pragma once

#include "design/analysis/bang.h"
#include "design/model/operation_inputs.h"

#include <optional>
#include <string>
#include <variant>
#include <vector>

// From how the coil is run (design/model/operation_inputs.h) and the coil
// as designed, what happens between the wall and the spark: whether the
// bank rings the transformer up, at what voltage and how often the gap fires, the power,
// the bank's currents, one bang in time and the spark to expect.
namespace coil {

// The coil as designed, in numbers: the supply and the bank from the
// steps, the primary at its tap, the secondary's effective capacitance and
// the coupling from the field model when it could work them out.
struct CoilCircuit {
    double supplyVolts = 0;
    double supplyAmps = 0;
    double bankCapacitanceF = 0; // C2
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
    double bankRatio = 0; // C2 / C_res
    double largerThanResonantF = 0; // the static gap's usual bank
    double safetyGapMm = 0; // breaks down at the supply's peak voltage
};

struct GapFigures {
    double firingVoltageV = 0;
    double breaksPerSecond = 0;
    double bangEnergyJ = 0; // ½·C2·V_fire²
    double powerW = 0; // energy per bang × breaks per second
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
    double capacitorVoltageV = 0; // on each capacitor at the firing
    double bleederOhm = 0; // across each capacitor
    double bleederWatts = 0;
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
    std::vector<std::string> warnings;
};

// A short arc burns at a few tens of volts, most of it in the electrode
// falls ("Cathode region of a vapour arc", Nature 212, 64, 1966): taken here
// as this much per gap.
inline constexpr double kArcVoltsPerGap = 20;
// A rotary gap fires across two gaps in series: fixed electrode to rotor and
// rotor to the other fixed electrode.
inline constexpr int kRotaryGaps = 2;

OperationFigures AnalyseOperation(const Operation& operation, const CoilCircuit& coil);

} // namespace coil

#pragma once

#include "design/text/fault.h"

#include <vector>

// One bang of a spark-gap coil: the gap fires, and the charged bank rings
// with the primary while the secondary, coupled to it, takes the energy
// over and hands it back in turn until the gap quenches. Two resonant
// circuits coupled by a mutual inductance, solved in time. SI units.
namespace coil::bang {

struct CoupledCircuits {
    double primaryCapacitanceF = 0; // the bank, C2
    double primaryInductanceH = 0; // the primary up to its tap
    double primaryResistanceOhm = 0; // the gap and the primary's copper, in series
    double secondaryInductanceH = 0; // L1
    double secondaryCapacitanceF = 0; // the secondary's effective capacitance with its top load
    double secondaryResistanceOhm = 0; // the winding's
    double coupling = 0; // k, 0 < k < 1
    double firingVoltageV = 0; // the bank's voltage as the gap fires
};

// The state at one moment: the two capacitors' voltages and the two
// inductors' currents, the primary's current flowing out of the bank.
struct Sample {
    double timeS = 0;
    double primaryVoltageV = 0;
    double primaryCurrentA = 0;
    double secondaryVoltageV = 0;
    double secondaryCurrentA = 0;
};

// Where the primary's energy has run down to a minimum: a moment at which
// the gap can quench and leave the energy in the secondary.
struct Notch {
    double timeS = 0;
    double primaryEnergyJ = 0; // left in the bank and the primary
    double secondaryEnergyJ = 0;
    double primaryCurrentSquaredA2S = 0; // ∫ i1² dt from the firing to here
    double primaryVoltageV = 0; // the bank's, which a gap quenching here leaves on it
};

struct Bang {
    // At equal steps from the firing, thinned to at most kMostSamples for
    // drawing, and the last state; each exact, not interpolated.
    std::vector<Sample> samples;
    std::vector<Notch> notches; // in time order
    double firstNotchS = 0; // the beat's half period of the two modes without loss
    double lowerModeHz = 0; // the two modes of the coupled pair without loss
    double upperModeHz = 0;
    double initialEnergyJ = 0; // ½·C2·V²
    double losslessPeakVoltageV = 0; // V·√(C2/C_eff): all the energy in the secondary's capacitance
    double secondaryPeakVoltageV = 0; // the largest |v2| reached
    double secondaryPeakTimeS = 0;
    double primaryPeakCurrentA = 0; // the largest |i1| reached
    // ∫ i1² dt over the whole bang as followed (the gap not quenching):
    // what heats the bank and the primary, A²·s.
    double primaryCurrentSquaredA2S = 0;
    double stepS = 0; // the integration step
    double endS = 0; // how long the bang was followed
};

inline constexpr std::size_t kMostSamples = 2000;
// Notches followed at the most.
inline constexpr std::size_t kMostNotches = 8;

// The bang from the firing until kMostNotches notches have passed, or the
// energy has fallen below a thousandth, or a bounded number of steps. The
// equations are linear (the gap taken as a resistance), so each step is
// the exact solution over it, exp(A·h), not an approximation: a lossless
// pair keeps its energy to rounding. A value that is not positive (the
// resistances may be 0) or a coupling outside (0, 1) is refused, naming it.
Outcome<Bang> SimulateBang(const CoupledCircuits& circuits);

// Energies of a state: the primary's (bank and primary inductance), the
// secondary's, and the whole including the mutual term M·i1·i2.
double PrimaryEnergyJ(const CoupledCircuits& circuits, const Sample& s);
double SecondaryEnergyJ(const CoupledCircuits& circuits, const Sample& s);
double TotalEnergyJ(const CoupledCircuits& circuits, const Sample& s);

} // namespace coil::bang

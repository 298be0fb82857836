#pragma once

#include "design/text/fault.h"

#include <vector>

// The bank charged from the mains, in time: the transformer as its
// open-circuit voltage behind the reactance that limits its current, the
// bank as built across its terminals, and the gap that empties the bank
// when it fires. What the gap then really does, over a second after the
// coil is switched on: how often it fires and at what voltage, the power it
// takes, and how high the voltage rises on the bank and the transformer,
// with the gap firing and without. SI units.
//
// The circuit is the one R. Burnett simulates for neon-sign and ballasted
// supplies ("Resonant charging with rotary spark gaps",
// richieburnett.co.uk/async.html): e(t) = √2·V·sin(ωt) behind L = V/(ω·I),
// which passes the rated current I into a short circuit, and the winding's
// resistance R in series. Without firing its steady state has the closed
// form |V_C| = √2·V·X_C/|R + j(X_L − X_C)|: a bank larger than the resonant
// one (X_C < X_L) charges to less than the supply's peak, one near it
// without bound but for R.
namespace coil::charging {

struct Supply {
    double volts = 0; // open-circuit, RMS
    double amps = 0; // into a short circuit, RMS
    double mainsHz = 0;
    double windingOhm = 0; // in series; 0: lossless
    double bankF = 0; // the bank as built
};

// When the gap fires. A static gap fires the moment the bank's voltage
// reaches its breakdown; a rotary only as its electrodes pass, and then
// only if the bank's voltage breaks down what is left between them.
struct Gap {
    enum class Kind { AtBreakdown, Synchronous, Asynchronous };
    Kind kind = Kind::AtBreakdown;
    double breakdownV = 0; // what the gap (or the rotary at alignment) breaks down at
    double phaseDegrees = 90; // synchronous: where on the supply's voltage, twice a cycle
    double presentationsPerSecond = 0; // asynchronous
    // The bank's voltage as a bang leaves it, as a share of the voltage it
    // fired at (the sign of the share is the bank's against the firing's).
    double residualShare = 0;
};

struct Firing {
    double timeS = 0;
    double voltageV = 0; // the bank's, as the gap fires (signed)
};

struct Sample {
    double timeS = 0;
    double bankV = 0;
    double supplyV = 0; // the open-circuit voltage e(t)
};

struct Charging {
    double spanS = 0; // simulated from switch-on (at the supply's zero crossing)
    double stepS = 0;
    std::vector<Firing> firings; // over the span
    double bangsPerSecond = 0;
    // |V| at the firings: least, the median, most; 0 without firings.
    double leastFiringV = 0;
    double typicalFiringV = 0;
    double mostFiringV = 0;
    double energyPerBangJ = 0; // the mean of ½·C·(V² − V_left²)
    double gapPowerW = 0; // what the gap takes from the bank, over the span
    double supplyPowerW = 0; // what the supply gives, ∫e·i dt over the span
    double highestBankV = 0; // the largest |V| on the bank, and so on the transformer
    // The last three mains cycles of the span, each firing with a sample
    // just before and just after it.
    std::vector<Sample> curve;
};

// Simulated over a second, or three mains cycles at the least; a value
// that is not a positive number (the winding's resistance may be 0) is
// refused, naming it.
Outcome<Charging> SimulateCharging(const Supply& supply, const Gap& gap);

// The same supply with a gap that never fires: the largest |V| the bank
// and the transformer reach over the span.
Outcome<double> HighestVoltageWithoutFiring(const Supply& supply);

// The highest breakdown voltage at which the gap, with the bank emptied to
// `residualShare` at each bang, still fires at least twice in every mains
// cycle once the switch-on has passed; none when even a small one cannot.
// For a static gap, what to set it to for a bang at every half cycle with
// the most energy the supply allows.
Outcome<double> TwiceACycleBreakdownV(const Supply& supply, double residualShare);

// The steady bank voltage without firing, the closed form above (peak, V).
double SteadyPeakWithoutFiringV(const Supply& supply);

inline constexpr double kSpanS = 1;
inline constexpr std::size_t kCurveCycles = 3;

} // namespace coil::charging

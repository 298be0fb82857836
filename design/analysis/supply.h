#pragma once

// From the wall to the gap: what the supply and the tank capacitor do
// together, at what voltage an air gap fires, and the rules builders size
// bleeders and guess spark lengths by. Plain formulas, each with its source;
// SI units unless a name says otherwise.
namespace coil::supply {

// The capacitance that resonates with a current-limited transformer's
// leakage inductance at the mains frequency: the transformer's impedance
// Z = V/I against 1/(2π·f·C), so C = I/(2π·f·V). A bank near this value
// rings the transformer's voltage up until something breaks down.
double ResonantCapacitanceF(double volts, double amps, double mainsHz);

// The "larger than resonant" value builders use with a static gap, and with
// a synchronous one firing at every peak (twice a mains cycle): the
// capacitance that the supply's rated power V·I charges to its peak √2·V
// in a quarter of a mains cycle, ½·C·(√2·V)² = V·I/(4f), so C = I/(4·f·V),
// π/2 times the resonant value (B. H. McGuyer, tech note 1, "Deriving the
// LTR primary capacitance formula for NSTs").
double LargerThanResonantCapacitanceF(double volts, double amps, double mainsHz);

// Where C2/C_res counts as near resonance.
inline constexpr double kNearResonanceLow = 0.7;
inline constexpr double kNearResonanceHigh = 1.4;

// The breakdown voltage of air between parallel plates (or large spheres)
// `gapCm` apart at 20 °C and 101.3 kPa: V = 24.22·g + 6.08·√g kV, g in cm
// (Schumann's relation for uniform fields as given by Kuffel, Zaengl and
// Kuffel, High Voltage Engineering: Fundamentals, 2nd ed., 2000, ch. 5). A
// gap of rounded electrodes fires near it; points fire far lower.
double AirBreakdownKV(double gapCm);
// The gap (cm) that breaks down at `kilovolts`: the formula above solved as
// a quadratic in √g.
double GapForBreakdownCm(double kilovolts);

// The voltage at which an isolated sphere of `radiusCm` starts to break
// out into corona and sparks, kV: its surface field is V/r, and air at a
// curved surface breaks down at Peek's visual critical field for spheres,
// E = 27.2·(1 + 0.54/√r) kV/cm, r in cm, at 25 °C and 76 cmHg (F. W. Peek,
// Dielectric Phenomena in High-Voltage Engineering, 3rd ed., 1929, ch. III).
double SphereBreakoutKV(double radiusCm);

// Freau's estimate of a spark gap coil's spark length from the power drawn
// from the wall: L = 1.7·√P inches, P in watts (John Freau's rule, from
// the measured sparks of many hobby coils on the Tesla Coil Mailing List);
// empirical, with a spread of about ±25 % either way.
double FreauSparkLengthCm(double watts);
inline constexpr double kFreauSpread = 0.25;

// A bleeder across a capacitor: the largest resistance that brings it from
// `volts` to below `safeVolts` within `seconds` (V(t) = V0·e^(−t/RC)), and
// the power it then takes while the coil runs at `volts`.
double BleederOhm(double capacitanceF, double volts, double safeVolts, double seconds);
double BleederWatts(double ohm, double volts);
inline constexpr double kSafeVolts = 50;
inline constexpr double kBleedSeconds = 60;

} // namespace coil::supply

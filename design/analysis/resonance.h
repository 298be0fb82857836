#pragma once

#include <cmath>
#include <numbers>

// The one relation every resonance of the coil obeys, f = 1/(2π√(LC)),
// written once in SI for the analysis, the field figures and the advice.
namespace coil {

// The frequency (Hz) at which an inductance and a capacitance resonate, of
// their product L·C (H·F).
inline double ResonantHzOfProduct(double inductanceTimesCapacitance)
{
    return 1 / (2 * std::numbers::pi * std::sqrt(inductanceTimesCapacitance));
}

// The same of an inductance (H) and a capacitance (F).
inline double ResonantHz(double inductanceH, double capacitanceF)
{
    return ResonantHzOfProduct(inductanceH * capacitanceF);
}

// What resonates at `frequencyHz` with `other`: the capacitance (F) for an
// inductance (H), or the inductance for a capacitance; 1/(ω²·other).
inline double ResonatingWith(double frequencyHz, double other)
{
    const double omega = 2 * std::numbers::pi * frequencyHz;
    return 1 / (omega * omega * other);
}

} // namespace coil

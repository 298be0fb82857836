#include "design/analysis/supply.h"

#include "design/text/units.h"

#include <cmath>
#include <numbers>

namespace coil::supply {

double ResonantCapacitanceF(double volts, double amps, double mainsHz)
{
    return amps / (2 * std::numbers::pi * mainsHz * volts);
}

double LargerThanResonantCapacitanceF(double volts, double amps, double mainsHz)
{
    return amps / (4 * mainsHz * volts);
}

double AirBreakdownKV(double gapCm) { return 24.22 * gapCm + 6.08 * std::sqrt(gapCm); }

double GapForBreakdownCm(double kilovolts)
{
    // 24.22·s² + 6.08·s − V = 0 with s = √g; the positive root, written
    // without cancellation for small V.
    const double s = 2 * kilovolts / (6.08 + std::sqrt(6.08 * 6.08 + 4 * 24.22 * kilovolts));
    return s * s;
}

double SphereBreakoutKV(double radiusCm) { return 27.2 * (1 + 0.54 / std::sqrt(radiusCm)) * radiusCm; }

double FreauSparkLengthCm(double watts) { return 1.7 * std::sqrt(watts) * units::kCmPerInch; }

double BleederOhm(double capacitanceF, double volts, double safeVolts, double seconds)
{
    return seconds / (capacitanceF * std::log(volts / safeVolts));
}

double BleederWatts(double ohm, double volts) { return volts * volts / ohm; }

} // namespace coil::supply

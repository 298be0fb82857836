// The supply's, the gap's and the bleeders' formulas against values worked
// by hand from their sources.
#include "design/analysis/supply.h"

#include <gtest/gtest.h>

#include <cmath>

namespace coil::supply {
namespace {

TEST(Supply, FormulasAgainstHandWorkedValues)
{
    struct Row {
        const char* what;
        double value;
        double expected;
        double tolerance; // relative
    };
    const Row rows[] = {
        // 15 kV 60 mA at 60 Hz: 10.61 nF resonant, as builders quote it.
        {"C_res 15 kV 60 mA 60 Hz", ResonantCapacitanceF(15000, 0.060, 60), 10.610e-9, 1e-3},
        // 10 kV 30 mA at 50 Hz: 0.03/(2π·50·10000) = 9.549 nF.
        {"C_res 10 kV 30 mA 50 Hz", ResonantCapacitanceF(10000, 0.030, 50), 9.5493e-9, 1e-4},
        // The LTR value, I/(4fV): 15 kV 60 mA 60 Hz → 16.67 nF.
        {"C_LTR 15 kV 60 mA 60 Hz", LargerThanResonantCapacitanceF(15000, 0.060, 60), 16.667e-9, 1e-3},
        {"C_LTR / C_res", LargerThanResonantCapacitanceF(1, 1, 50) / ResonantCapacitanceF(1, 1, 50), 1.5708, 1e-4},
        // Air at 1 cm: 24.22 + 6.08 = 30.30 kV; at 0.25 cm 6.055 + 3.04.
        {"breakdown 1 cm", AirBreakdownKV(1), 30.30, 1e-9},
        {"breakdown 0.25 cm", AirBreakdownKV(0.25), 9.095, 1e-9},
        {"gap for 30.30 kV", GapForBreakdownCm(30.30), 1, 1e-12},
        {"gap for 9.095 kV", GapForBreakdownCm(9.095), 0.25, 1e-12},
        // Peek's sphere: r = 15 cm, 27.2·(1 + 0.54/√15)·15 = 464.89 kV.
        {"sphere breakout r 15 cm", SphereBreakoutKV(15), 464.886, 1e-5},
        // Freau: 1000 W → 1.7·31.623 = 53.76 in = 136.55 cm.
        {"spark at 1000 W", FreauSparkLengthCm(1000), 136.55, 1e-4},
        {"spark at 300 W", FreauSparkLengthCm(300), 1.7 * 17.3205 * 2.54, 1e-5},
        // 1 µF from 2000 V to 50 V in 60 s: 60/(1e-6·ln 40) = 16.27 MΩ,
        // taking 2000²/16.27e6 = 0.246 W.
        {"bleeder 1 µF 2 kV", BleederOhm(1e-6, 2000, 50, 60), 16.265e6, 1e-3},
        {"its power", BleederWatts(16.265e6, 2000), 0.2459, 1e-3},
    };
    for (const Row& row : rows)
        EXPECT_NEAR(row.value, row.expected, row.tolerance * std::fabs(row.expected)) << row.what;
}

} // namespace
} // namespace coil::supply

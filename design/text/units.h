#pragma once

// The units the design works in and the conversions between them, each
// written once. The wizard's steps keep their historic units (inches, and
// the secondary's "wire units" of ten inches); the analysis and the field
// model work in centimetres and metres. Each constant is the literal the
// calculations have always used, so that every figure stays the same to the
// last bit: 10 × 2.54 is not the double 25.4.
#include <optional>

namespace coil::units {

inline constexpr double kCmPerInch = 2.54;
inline constexpr double kMmPerInch = 25.4;

// The secondary step's lengths (diameter, height, wire) are in units of ten
// inches, 25.4 cm; a wire's millimetres are divided by 254.
inline constexpr double kCmPerWireUnit = 25.4;
inline constexpr double kMmPerWireUnit = 254;
inline constexpr double kInchesPerWireUnit = 10;

// Metres: a length in cm is divided by kCmPerM where the analysis writes a
// figure in metres, and multiplied by kMPerCm where the field model takes its
// geometry (the two differ in the last bit of some figures, and each place
// has always done it its own way).
inline constexpr double kCmPerM = 100;
inline constexpr double kMPerCm = 0.01;
inline constexpr double kMmPerCm = 10;

// The prefixes between a figure in SI and the unit it is shown in, each
// conversion written once, with the one operation it has always been done
// with: multiplying by 1e-6 and dividing by 1e6 differ in the last bit of
// some figures, and every figure stays what it was.
constexpr double ToKilo(double x) { return x / 1000; } // V to kV, Hz to kHz
constexpr double FromKilo(double x) { return x * 1000; } // kHz to Hz, kV to V
constexpr double ToMilli(double x) { return x * 1000; } // A to mA, s to ms
constexpr double FromMilli(double x) { return x / 1000; } // mA to A
constexpr double ToMicro(double x) { return x * 1e6; } // H to µH, s to µs
constexpr double FromMicro(double x) { return x * 1e-6; } // µH to H; per s to per µs
constexpr double ToNano(double x) { return x * 1e9; } // F to nF, s to ns
constexpr double ToPico(double x) { return x * 1e12; } // F to pF
constexpr double FromPico(double x) { return x * 1e-12; } // pF to F
constexpr double ToMega(double x) { return x / 1e6; } // Ω to MΩ
constexpr double PicoToNano(double x) { return x / 1000; } // pF to nF
constexpr double ToPercent(double share) { return share * 100; }
constexpr double CmToMm(double x) { return x * kMmPerCm; }
constexpr double MmToCm(double x) { return x / kMmPerCm; }
constexpr double MToCm(double x) { return x * kCmPerM; }
constexpr double MmToM(double x) { return x * 0.001; }

// A figure that may be missing, converted when it is there.
inline std::optional<double> Converted(const std::optional<double>& value, double (*to)(double))
{
    if (!value)
        return value;
    return to(*value);
}

} // namespace coil::units

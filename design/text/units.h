#pragma once

// The units the design works in and the conversions between them, each
// written once. The wizard's steps keep their historic units (inches, and
// the secondary's "wire units" of ten inches); the analysis and the field
// model work in centimetres and metres. Each constant is the literal the
// calculations have always used, so that every figure stays the same to the
// last bit: 10 × 2.54 is not the double 25.4.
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

} // namespace coil::units

#pragma once

#include "numeric/fault.h"

#include <string>
#include <string_view>

namespace coil {

inline constexpr std::string_view kWirePrompt = "点击输入漆包线外径";
inline constexpr int kCustomWire = 7;

// The secondary window's own single-precision variables; lengths in units of
// 25.4 cm (ten inches).
struct SecondaryCoilVars {
    float secDiameter = 0;
    float secTurns = 0;
    float secWire = 0;
    float secHeight = 0;
    float secRadius = 0;
    float secInductance = 0;
};

struct SecondaryCoilTexts {
    std::string inductance; // Text1: L1 in uH
    std::string heightInches; // Text3: winding height in inches
};

// Caption of wire option `index` (0 to 7).
std::string_view WireCaption(int index);

// The wire choice: a standard wire (0 to 6) sets secWire; the custom choice
// leaves it for the calculation to read from the typed diameter.
void ChooseWire(int index, SecondaryCoilVars& vars);

// L1 by Wheeler's formula for a single-layer solenoid. Variables stored before
// a fault keep their new values, as the window's own would.
Outcome<SecondaryCoilTexts> ComputeSecondaryCoil(
    std::string_view dd, std::string_view nn, std::string_view hh, std::string_view ww, SecondaryCoilVars& vars);

} // namespace coil

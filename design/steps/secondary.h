#pragma once

#include "design/text/fault.h"

#include <string>
#include <string_view>

// Step 1: the secondary coil's inductance L1 by Wheeler's formula for a
// single-layer solenoid.
namespace coil {

// The wire options: seven standard enamelled wires (0 to 6) and the custom
// diameter typed into its own field (7).
inline constexpr int kWireCount = 8;
inline constexpr int kCustomWire = 7;
inline constexpr std::string_view kWirePrompt = "点击输入漆包线外径";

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
    std::string inductance; // L1 in uH
    std::string heightInches; // winding height in inches
};

// Caption of wire option `index` (0 to kWireCount - 1).
std::string_view WireCaption(int index);

// The wire choice: a standard wire sets secWire; the custom choice leaves it
// for the calculation to read from the typed diameter.
void ChooseWire(int index, SecondaryCoilVars& vars);

// L1 from the texts of the diameter (cm), turns, winding height (cm) and
// custom wire diameter (mm, or the prompt) fields. Variables stored before a
// fault keep their new values, as the window's own would.
Outcome<SecondaryCoilTexts> ComputeSecondaryCoil(std::string_view diameterText, std::string_view turnsText,
    std::string_view heightText, std::string_view wireDiameterText, SecondaryCoilVars& vars);
// The same with the diameter's text already read (ParseLenient), in cm.
Outcome<SecondaryCoilTexts> ComputeSecondaryCoil(double diameterCm, std::string_view turnsText,
    std::string_view heightText, std::string_view wireDiameterText, SecondaryCoilVars& vars);

} // namespace coil

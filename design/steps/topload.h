#pragma once

#include "design/text/fault.h"

#include <string>
#include <string_view>

// Step 2: the top load's capacitance C1, of a sphere given by its diameter or
// by its surface area.
namespace coil {

inline constexpr std::string_view kDiameterPrompt = "输入直径(cm)";
inline constexpr std::string_view kAreaPrompt = "输入表面积(C㎡)";

// The top-load window's own single-precision variables.
struct TopLoadVars {
    float diam5 = 0;
    float topCap = 0;
};

// C1 text of a sphere of diameter d (cm); leaves diam5 and topCap set.
Outcome<std::string> SphereCapacitanceText(double d, TopLoadVars& vars);

// New text of the result field from the texts of the diameter and area
// fields; the current result text when neither field is in use.
Outcome<std::string> ComputeTopLoad(
    std::string_view diameterText, std::string_view areaText, std::string_view currentResult, TopLoadVars& vars);

} // namespace coil

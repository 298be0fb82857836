#include "design/steps/topload.h"

#include "design/text/numtext.h"

#include <cmath>

namespace coil {
namespace {

// Area of a sphere over its squared radius, written as the window has always
// used it (a little below the full-precision value of pi times 4).
constexpr double kAreaPerSquaredRadius = 12.5663704;

// An isolated sphere's capacitance is its radius in the centimetre-gram-second
// unit (C = r), and one such centimetre of capacitance was taken as 1/0.9 pF
// (it is 1.1126 pF): C = d/2 ÷ 0.9 = d·5/9 pF for d in cm. The step has always
// added 1 % to that (the factor 1.01), which no source explains; it is kept
// so that every C1 stays the same.
//
// `field` names the input the diameter came from, so that a value too large
// for the window's variables sends the user to the field that caused it.
Outcome<std::string> SphereText(double d, TopLoadVars& vars, std::string_view field)
{
    const auto diam5 = StoreSingle(d * 5);
    if (!diam5)
        return OutOfRangeFault(field);
    vars.diam5 = *diam5;

    const auto topCap = StoreSingle(static_cast<double>(vars.diam5) * 1.01 / 9);
    if (!topCap)
        return OutOfRangeFault(field);
    vars.topCap = *topCap;

    // Written with 7 digits, read back and written again: the shown C1 never
    // carries more than the single value holds.
    return FormatDouble(ThroughSingleText(vars.topCap));
}

} // namespace

Outcome<std::string> SphereCapacitanceText(double d, TopLoadVars& vars) { return SphereText(d, vars, "直径"); }

Outcome<std::string> ComputeTopLoad(
    std::string_view diameterText, std::string_view areaText, std::string_view currentResult, TopLoadVars& vars)
{
    std::string result(currentResult);

    if (areaText == kAreaPrompt) {
        auto sphere = SphereText(ParseLenient(diameterText), vars, "直径");
        if (!sphere.ok())
            return sphere;
        result = sphere.value();
    }

    // Tested on the diameter text as typed, whatever the sphere test did: with
    // both prompts in place both ways run and this one decides the result.
    if (diameterText == kDiameterPrompt) {
        const double area = ParseLenient(areaText);
        if (!std::isfinite(area))
            return OutOfRangeFault("表面积");
        if (area < 0)
            return Fault {"“表面积”不能是负数：请输入顶端的表面积（单位 cm²），例如 2827.433。"};
        double d = std::sqrt(area / kAreaPerSquaredRadius);
        d = d + d;
        auto sphere = SphereText(ThroughText(d), vars, "表面积");
        if (!sphere.ok())
            return sphere;
        result = sphere.value();
    }

    return result;
}

} // namespace coil

#include "design/steps/secondary.h"

#include "design/text/numtext.h"
#include "design/text/units.h"

#include <array>
#include <cmath>

namespace coil {
namespace {

struct Wire {
    std::string_view caption;
    double outerMm; // insulation included
};

constexpr std::array<Wire, kWireCount> kWires {{
    {"标称0.1mm", 0.125},
    {"标称0.13mm", 0.161},
    {"标称0.27mm", 0.319},
    {"标称0.29mm", 0.342},
    {"标称0.31mm", 0.362},
    {"标称0.4mm", 0.459},
    {"标称0.5mm", 0.566},
    {"自定义(单位mm)", 0},
}};

} // namespace

std::string_view WireCaption(int index) { return kWires.at(static_cast<std::size_t>(index)).caption; }

void ChooseWire(int index, SecondaryCoilVars& vars)
{
    if (index >= 0 && index < kCustomWire)
        vars.secWire = static_cast<float>(kWires[static_cast<std::size_t>(index)].outerMm / units::kMmPerWireUnit);
}

Outcome<SecondaryCoilTexts> ComputeSecondaryCoil(std::string_view diameterText, std::string_view turnsText,
    std::string_view heightText, std::string_view wireDiameterText, SecondaryCoilVars& vars)
{
    return ComputeSecondaryCoil(ParseLenient(diameterText), turnsText, heightText, wireDiameterText, vars);
}

Outcome<SecondaryCoilTexts> ComputeSecondaryCoil(double diameterCm, std::string_view turnsText,
    std::string_view heightText, std::string_view wireDiameterText, SecondaryCoilVars& vars)
{
    const auto diameter = StoreSingle(diameterCm / units::kCmPerWireUnit);
    if (!diameter)
        return OutOfRangeFault("(D)次级直径");
    vars.secDiameter = *diameter;

    const auto turns = StoreSingle(ParseLenient(turnsText));
    if (!turns)
        return OutOfRangeFault("绕的匝数");
    vars.secTurns = *turns;

    if (wireDiameterText != kWirePrompt) {
        const auto wire = StoreSingle(ParseLenient(wireDiameterText) / units::kMmPerWireUnit);
        if (!wire)
            return OutOfRangeFault("自定义漆包线外径");
        vars.secWire = *wire;
    }

    // A close-wound coil: one wire diameter of height per turn.
    const auto height = StoreSingle(static_cast<double>(vars.secWire) * vars.secTurns);
    if (!height)
        return OutOfRangeFault("绕的匝数");
    vars.secHeight = *height;

    if (turnsText.empty()) {
        const auto given = StoreSingle(ParseLenient(heightText) * units::kMmPerCm / units::kMmPerWireUnit);
        if (!given)
            return OutOfRangeFault("(H)绕的高度");
        vars.secHeight = *given;
        if (vars.secWire == 0)
            return Fault {"按绕的高度计算时需要知道漆包线外径：请在“什么规格的漆包线？”中选择一种规格，"
                          "或选择自定义并输入大于0的外径(mm)。"};
        const auto derived = StoreSingle(static_cast<double>(vars.secHeight) / vars.secWire);
        if (!derived)
            return OutOfRangeFault("(H)绕的高度");
        vars.secTurns = *derived;
    }

    const auto radius = StoreSingle(static_cast<double>(vars.secDiameter) / 2);
    if (!radius)
        return OutOfRangeFault("(D)次级直径");
    vars.secRadius = *radius;

    const double r = vars.secRadius;
    const double numerator = std::pow(r, 2) * std::pow(static_cast<double>(vars.secTurns), 2);
    const double denominator = 9 * r + 10 * static_cast<double>(vars.secHeight);
    if (denominator == 0) {
        if (r == 0)
            return Fault {"次级直径和绕的高度都为0，无法计算电感：请填写“(D)次级直径”，"
                          "以及“绕的匝数”或“(H)绕的高度”。"};
        return Fault {"“(D)次级直径”与绕的高度相互抵消，无法计算电感：请检查是否输入了负数。"};
    }
    const auto inductance = StoreSingle(numerator / denominator);
    if (!inductance)
        return OutOfRangeFault(std::isfinite(numerator) ? "(D)次级直径" : "绕的匝数");
    vars.secInductance = *inductance;

    // Wheeler's formula gives microhenries for lengths in inches; in wire
    // units of ten inches it gives tenths of a microhenry.
    const auto shownInductance = StoreSingle(static_cast<double>(vars.secInductance) * units::kInchesPerWireUnit);
    const auto shownHeight = StoreSingle(static_cast<double>(vars.secHeight) * units::kInchesPerWireUnit);
    if (!shownInductance)
        return OutOfRangeFault("绕的匝数");
    if (!shownHeight)
        return OutOfRangeFault("(H)绕的高度");
    return SecondaryCoilTexts {FormatSingle(*shownInductance), FormatSingle(*shownHeight)};
}

} // namespace coil

#pragma once

#include "design/model/typed_input.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

// How the coil is run, which the wizard's steps leave open: the mains, the
// kind of transformer, the spark gap, and a resonance measured on the bare
// secondary. Kept as typed, texts like every input of a design, and read
// into numbers here, at the model's edge; what happens between the wall and
// the spark is worked out from them in design/analysis/operation.h.
namespace coil {

enum class TransformerKind { NeonSign, OilBurner, MicrowaveOven, Pole, Other };
enum class GapKind { Static, SynchronousRotary, AsynchronousRotary };

// Their names as a builder reads them, in the order of the enums.
inline constexpr std::array<const char*, 5> kTransformerNames
    = {"霓虹灯变压器", "燃油点火变压器", "微波炉变压器", "电力（杆上）变压器", "其他"};
inline constexpr std::array<const char*, 3> kGapNames = {"静态火花隙", "同步旋转火花隙", "异步旋转火花隙"};

// As typed, with the defaults of a Chinese builder's first coil: 50 Hz
// mains, a neon-sign transformer, a static gap of four 1 mm gaps.
struct OperationInputs {
    std::string mainsFrequency {"50"}; // Hz
    TransformerKind transformer = TransformerKind::NeonSign;
    GapKind gap = GapKind::Static;
    std::string staticGaps {"4"}; // gaps in series
    std::string gapSpacing {"1"}; // mm, each
    std::string breaksPerSecond {"200"}; // the asynchronous rotary's
    std::string measuredBareFrequency; // kHz, measured before the top load is fitted; empty: none
    std::string windingResistance; // Ω, the transformer's output winding; empty: taken as none
    std::string firingPhase {"90"}; // degrees after the supply's zero crossing: a synchronous rotary's

    bool operator==(const OperationInputs&) const = default;
};

// Which typed input.
enum class OperationInput {
    MainsFrequency,
    StaticGaps,
    GapSpacing,
    BreaksPerSecond,
    MeasuredBareFrequency,
    WindingResistance,
    FiringPhase
};

// The operation's typed inputs in the registry of typed inputs
// (design/model/typed_input.h).
using OperationValue = TypedInput<OperationInputs, OperationInput>;

inline constexpr std::array<OperationValue, 7> kOperationValues {{
    {OperationInput::MainsFrequency, "MainsFrequency", &OperationInputs::mainsFrequency, "市电频率(Hz)", "Hz",
        "mains_frequency", "市电频率(Hz)，默认 \"50\"", "总是"},
    {OperationInput::StaticGaps, "StaticGaps", &OperationInputs::staticGaps, "静态火花隙的间隙个数", "", "static_gaps",
        "静态火花隙串联的间隙个数，默认 \"4\"；只用于 static", "静态火花隙"},
    {OperationInput::GapSpacing, "GapSpacing", &OperationInputs::gapSpacing, "每个间隙的间距(mm)", "mm", "gap_spacing",
        "每个间隙的间距(mm)，默认 \"1\"：静态火花隙每个串联的间隙；旋转火花隙电极对齐时\n"
        "（转子与两侧的固定电极之间，共两个间隙）",
        "总是"},
    {OperationInput::BreaksPerSecond, "BreaksPerSecond", &OperationInputs::breaksPerSecond, "旋转火花隙每秒放电次数",
        "", "breaks_per_second",
        "异步旋转火花隙每秒放电次数，默认 \"200\"；只用于 asynchronous_rotary\n"
        "（同步旋转火花隙每个市电周期放电两次）",
        "异步旋转火花隙"},
    {OperationInput::MeasuredBareFrequency, "MeasuredBareFrequency", &OperationInputs::measuredBareFrequency,
        "实测的裸次级谐振频率(kHz)", "kHz", "measured_bare_frequency",
        "装顶端前实测的次级谐振频率(kHz)，默认 \"\"（没有测量）", "给出时"},
    {OperationInput::WindingResistance, "WindingResistance", &OperationInputs::windingResistance,
        "变压器输出绕组的电阻(Ω)", "Ω", "winding_resistance",
        "变压器输出绕组的电阻(Ω)，默认 \"\"（不计）；霓虹灯变压器约几千欧", "给出时"},
    {OperationInput::FiringPhase, "FiringPhase", &OperationInputs::firingPhase, "同步旋转火花隙的放电相位(°)", "°",
        "firing_phase",
        "同步旋转火花隙在电源电压过零后多少度放电(0 到 180)，默认 \"90\"（峰值）；只用于 synchronous_rotary",
        "同步旋转火花隙"},
}};

constexpr const OperationValue& ValueOf(OperationInput input)
{
    for (const OperationValue& value : kOperationValues)
        if (value.input == input)
            return value;
    return kOperationValues[0];
}

// What is wrong with one input, in words that name no key and no label:
// the caller names the input as its user knows it.
struct OperationProblem {
    OperationInput input;
    std::string reason; // "应大于 0，实际是 -1" and the like, as design/text/typed_value.h words it
};

// Whether a gap of `kind` uses the typed input: the gaps' count only a
// static gap, the spacing every gap (a rotary fires across two, its
// electrodes lined up), the phase only a synchronous rotary and the rate
// only an asynchronous one; the mains, the transformer's winding and a
// measured resonance every gap. What is not used is neither read nor
// offered for editing.
constexpr bool UsesInput(GapKind kind, OperationInput input)
{
    switch (input) {
    case OperationInput::StaticGaps:
        return kind == GapKind::Static;
    case OperationInput::FiringPhase:
        return kind == GapKind::SynchronousRotary;
    case OperationInput::BreaksPerSecond:
        return kind == GapKind::AsynchronousRotary;
    case OperationInput::MainsFrequency:
    case OperationInput::GapSpacing:
    case OperationInput::MeasuredBareFrequency:
    case OperationInput::WindingResistance:
        return true;
    }
    return false;
}

// The problem in the operation's own words, as its label names the input:
// "市电频率(Hz)应大于 0。"
std::string InWords(const OperationProblem& problem);

// The inputs in numbers.
struct Operation {
    double mainsHz = 50;
    TransformerKind transformer = TransformerKind::NeonSign;
    GapKind gap = GapKind::Static;
    int staticGaps = 4;
    double gapSpacingMm = 1;
    double breaksPerSecond = 200;
    std::optional<double> measuredBareKHz;
    double windingOhm = 0;
    double firingPhaseDegrees = 90; // after the zero crossing of the supply's voltage, 0 to 180
};

// A whole positive number of static gaps, at most this many.
inline constexpr int kMostStaticGaps = 100;

// Reads and checks the texts; the first problem met, when there is one. Only
// the inputs of the chosen gap are read: the gaps' count for a static gap,
// the spacing of each gap for any (a rotary fires across two, its
// electrodes lined up), the phase for a synchronous rotary and the rate for
// an asynchronous one.
std::variant<Operation, OperationProblem> ReadOperation(const OperationInputs& in);

} // namespace coil

#pragma once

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

    bool operator==(const OperationInputs&) const = default;
};

// Which typed input.
enum class OperationInput { MainsFrequency, StaticGaps, GapSpacing, BreaksPerSecond, MeasuredBareFrequency };

// Each typed input's text and what it is, as a window's label or a message
// names it.
struct OperationValue {
    OperationInput input;
    std::string OperationInputs::*text;
    std::string_view meaning;
};

inline constexpr std::array<OperationValue, 5> kOperationValues {{
    {OperationInput::MainsFrequency, &OperationInputs::mainsFrequency, "市电频率(Hz)"},
    {OperationInput::StaticGaps, &OperationInputs::staticGaps, "静态火花隙的间隙个数"},
    {OperationInput::GapSpacing, &OperationInputs::gapSpacing, "每个间隙的间距(mm)"},
    {OperationInput::BreaksPerSecond, &OperationInputs::breaksPerSecond, "旋转火花隙每秒放电次数"},
    {OperationInput::MeasuredBareFrequency, &OperationInputs::measuredBareFrequency, "实测的裸次级谐振频率(kHz)"},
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
    std::string reason; // "应大于 0" and the like
};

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
};

// A whole positive number of static gaps, at most this many.
inline constexpr int kMostStaticGaps = 100;

// Reads and checks the texts; the first problem met, when there is one. Only
// the inputs of the chosen gap are read.
std::variant<Operation, OperationProblem> ReadOperation(const OperationInputs& in);

} // namespace coil

#include "design/model/operation_inputs.h"

#include "design/text/concat.h"
#include "design/text/typed_value.h"

#include <cmath>

namespace coil {
namespace {

bool Blank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// A typed value that must be a positive number: its value, or why it is none,
// with `hint` after the reason.
std::variant<double, OperationProblem> Positive(
    const OperationInputs& in, OperationInput input, std::string_view hint = {})
{
    const Outcome<double, std::string> value = TypedNumber(in.*ValueOf(input).text);
    if (!value.ok())
        return OperationProblem {input, Concat(value.fault(), hint)};
    if (!(value.value() > 0))
        return OperationProblem {input, Concat(ShouldBe("大于 0", value.value()), hint)};
    return value.value();
}

} // namespace

std::string InWords(const OperationProblem& problem)
{
    return Concat(ValueOf(problem.input).meaning, problem.reason, "。");
}

std::variant<Operation, OperationProblem> ReadOperation(const OperationInputs& in)
{
    Operation out;
    out.transformer = in.transformer;
    out.gap = in.gap;
    const auto mains = Positive(in, OperationInput::MainsFrequency);
    if (const auto* problem = std::get_if<OperationProblem>(&mains))
        return *problem;
    out.mainsHz = std::get<double>(mains);
    if (UsesInput(in.gap, OperationInput::StaticGaps)) {
        const auto gaps = Positive(in, OperationInput::StaticGaps);
        if (const auto* problem = std::get_if<OperationProblem>(&gaps))
            return *problem;
        const double count = std::get<double>(gaps);
        if (count != std::floor(count) || count > kMostStaticGaps)
            return OperationProblem {OperationInput::StaticGaps,
                ShouldBe(Concat("为 1 到 ", std::to_string(kMostStaticGaps), " 之间的整数"), count)};
        out.staticGaps = static_cast<int>(count);
    }
    const auto spacing = Positive(in, OperationInput::GapSpacing);
    if (const auto* problem = std::get_if<OperationProblem>(&spacing))
        return *problem;
    out.gapSpacingMm = std::get<double>(spacing);
    if (UsesInput(in.gap, OperationInput::FiringPhase)) {
        const Outcome<double, std::string> phase = TypedNumber(in.firingPhase);
        if (!phase.ok())
            return OperationProblem {OperationInput::FiringPhase, phase.fault()};
        if (!(phase.value() >= 0 && phase.value() <= 180))
            return OperationProblem {OperationInput::FiringPhase, ShouldBe("为 0 到 180 之间的数", phase.value())};
        out.firingPhaseDegrees = phase.value();
    }
    if (UsesInput(in.gap, OperationInput::BreaksPerSecond)) {
        const auto breaks = Positive(in, OperationInput::BreaksPerSecond);
        if (const auto* problem = std::get_if<OperationProblem>(&breaks))
            return *problem;
        out.breaksPerSecond = std::get<double>(breaks);
    }
    if (!Blank(in.measuredBareFrequency)) {
        const auto measured = Positive(in, OperationInput::MeasuredBareFrequency, "（没有测量时留空）");
        if (const auto* problem = std::get_if<OperationProblem>(&measured))
            return *problem;
        out.measuredBareKHz = std::get<double>(measured);
    }
    if (!Blank(in.windingResistance)) {
        const Outcome<double, std::string> ohm = TypedNumber(in.windingResistance);
        if (!ohm.ok())
            return OperationProblem {OperationInput::WindingResistance, Concat(ohm.fault(), "（不知道时留空）")};
        if (!(ohm.value() >= 0))
            return OperationProblem {
                OperationInput::WindingResistance, Concat(ShouldBe("不小于 0", ohm.value()), "（不知道时留空）")};
        out.windingOhm = ohm.value();
    }
    return out;
}

} // namespace coil

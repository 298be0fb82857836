#include "design/model/operation_inputs.h"

#include "design/text/concat.h"
#include "design/text/numtext.h"

#include <cmath>

namespace coil {
namespace {

std::optional<double> Positive(std::string_view text)
{
    const std::optional<double> value = ParseStrict(text);
    if (value && std::isfinite(*value) && *value > 0)
        return value;
    return std::nullopt;
}

bool Blank(std::string_view text) { return text.find_first_not_of(" \t") == std::string_view::npos; }

// Why a text is no positive number, in words.
std::string NotPositive(std::string_view text)
{
    if (!ParseStrict(text))
        return Blank(text) ? "不能为空，应为大于 0 的数" : "应为大于 0 的数";
    return "应大于 0";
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
    const auto mains = Positive(in.mainsFrequency);
    if (!mains)
        return OperationProblem {OperationInput::MainsFrequency, NotPositive(in.mainsFrequency)};
    out.mainsHz = *mains;
    if (in.gap == GapKind::Static) {
        const auto gaps = Positive(in.staticGaps);
        if (!gaps || *gaps != std::floor(*gaps) || *gaps > kMostStaticGaps)
            return OperationProblem {OperationInput::StaticGaps,
                gaps ? Concat("应为 1 到 ", std::to_string(kMostStaticGaps), " 之间的整数")
                     : NotPositive(in.staticGaps)};
        out.staticGaps = static_cast<int>(*gaps);
        const auto spacing = Positive(in.gapSpacing);
        if (!spacing)
            return OperationProblem {OperationInput::GapSpacing, NotPositive(in.gapSpacing)};
        out.gapSpacingMm = *spacing;
    }
    if (in.gap == GapKind::AsynchronousRotary) {
        const auto breaks = Positive(in.breaksPerSecond);
        if (!breaks)
            return OperationProblem {OperationInput::BreaksPerSecond, NotPositive(in.breaksPerSecond)};
        out.breaksPerSecond = *breaks;
    }
    if (!Blank(in.measuredBareFrequency)) {
        const auto measured = Positive(in.measuredBareFrequency);
        if (!measured)
            return OperationProblem {OperationInput::MeasuredBareFrequency, "应为大于 0 的数（没有测量时留空）"};
        out.measuredBareKHz = *measured;
    }
    return out;
}

} // namespace coil

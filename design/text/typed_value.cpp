#include "design/text/typed_value.h"

#include "design/text/concat.h"
#include "design/text/json_text.h"
#include "design/text/numtext.h"

#include <cmath>

namespace coil {

Outcome<double, std::string> TypedNumber(std::string_view text)
{
    const std::optional<double> value = ParseStrict(text);
    if (!value) {
        const bool blank = text.find_first_not_of(" \t") == std::string_view::npos;
        return Concat("应为数字，实际是", blank ? std::string("空的文本") : "文本 " + QuotedForMessage(text));
    }
    if (!std::isfinite(*value))
        return Concat("的数值", kOutOfRange);
    return *value;
}

std::string ShouldBe(std::string_view should, double value)
{
    return Concat("应", should, "，实际是 ", ReadingOf(value));
}

} // namespace coil

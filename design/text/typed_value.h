#pragma once

#include "design/text/fault.h"

#include <string>
#include <string_view>

// A value the user typed into a box, read as a number, and what is wrong with
// it when it cannot be used. Every part of a design that reads typed numbers
// (the construction, the operation) says one kind of mistake in one way, so
// that the same slip reads the same wherever it was made. The words follow
// the value's name in a sentence, without the full stop:
// "每个间隙的间距(mm)" + "应为数字，实际是文本 "abc"".
namespace coil {

// The number a text holds, or why it holds none: the text is blank, is no
// number, or holds one beyond what can be calculated with.
Outcome<double, std::string> TypedNumber(std::string_view text);

// A number the value does not allow, `should` saying what it should be
// ("大于 0", "为 1 到 100 之间的整数"): "应大于 0，实际是 -1".
std::string ShouldBe(std::string_view should, double value);

} // namespace coil

#pragma once

#include "design/text/charconv_fallback.h"

#include <charconv>
#include <cstddef>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

// Texts as a JSON string holds them, numbers as JSON writes them, and the
// user's texts as our messages quote them.
namespace coil {

// Appends `text` as a JSON string; anything that is not UTF-8 becomes U+FFFD.
void AppendJsonString(std::string_view text, std::string& out);

// A text the user gave, for a message: a long one cut at a character
// boundary (with "…"), line breaks and other control characters written as
// JSON writes them, so that the message stays on one line.
std::string CutForMessage(std::string_view text, std::size_t most = 40);

// The same in quotes.
std::string QuotedForMessage(std::string_view text);

// A number as a JSON number and as the text it stands for: the shortest text
// that reads back as the same value (10 → "10", 0.3 → "0.3").
template<class T> void AppendNumberText(T value, std::string& out)
{
    char buffer[kShortestRoom];
    const auto [end, ec] = [&] {
        if constexpr (std::is_same_v<T, double>)
            return ShortestChars(buffer, buffer + sizeof buffer, value);
        else
            return std::to_chars(buffer, buffer + sizeof buffer, value);
    }();
    out.append(buffer, ec == std::errc() ? static_cast<std::size_t>(end - buffer) : 0);
}

} // namespace coil

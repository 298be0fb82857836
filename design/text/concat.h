#pragma once

#include <string>
#include <string_view>

namespace coil {

// Appends the pieces of a sentence to `text`, growing it once.
template<class... Pieces> void Append(std::string& text, const Pieces&... pieces)
{
    const std::string_view views[] = {std::string_view(pieces)...};
    std::size_t size = text.size();
    for (std::string_view view : views)
        size += view.size();
    text.reserve(size);
    for (std::string_view view : views)
        text += view;
}

// A sentence from its pieces in one allocation, where `a + b + c` would make a
// string for every `+`.
template<class... Pieces> std::string Concat(const Pieces&... pieces)
{
    std::string text;
    Append(text, pieces...);
    return text;
}

} // namespace coil

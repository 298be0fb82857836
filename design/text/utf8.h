#pragma once

#include <cstddef>

// The one check of UTF-8 that the design's texts pass: the JSON reader
// refuses a text that fails it, and the JSON and message writers put U+FFFD
// in place of what fails it. Well-formed as RFC 3629 has it: no overlong
// form, no surrogate, nothing beyond U+10FFFF, no sequence cut short.
namespace coil {

inline bool IsUtf8Continuation(unsigned char b) { return (b & 0xC0) == 0x80; }

// The length of the UTF-8 character at `s`, with `left` bytes from there to
// the text's end (at least one), or 0 when it is ill-formed. An ASCII byte is
// a character of one.
inline std::size_t Utf8Length(const unsigned char* s, std::size_t left)
{
    const unsigned char b = s[0];
    if (b < 0x80)
        return 1;
    if (b >= 0xC2 && b <= 0xDF)
        return left >= 2 && IsUtf8Continuation(s[1]) ? 2 : 0;
    if (b >= 0xE0 && b <= 0xEF) {
        if (left < 3 || !IsUtf8Continuation(s[1]) || !IsUtf8Continuation(s[2]))
            return 0;
        if ((b == 0xE0 && s[1] < 0xA0) || (b == 0xED && s[1] >= 0xA0))
            return 0;
        return 3;
    }
    if (b >= 0xF0 && b <= 0xF4) {
        if (left < 4 || !IsUtf8Continuation(s[1]) || !IsUtf8Continuation(s[2]) || !IsUtf8Continuation(s[3]))
            return 0;
        if ((b == 0xF0 && s[1] < 0x90) || (b == 0xF4 && s[1] >= 0x90))
            return 0;
        return 4;
    }
    return 0;
}

} // namespace coil

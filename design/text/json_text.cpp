#include "design/text/json_text.h"

#include "design/text/concat.h"
#include "design/text/utf8.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

// Why this file is fast machinery: the command line writes every text of a
// design as a JSON string, millions of them in a sweep, and nearly all of
// them are plain ASCII or Chinese. So eight bytes are tested at a time (a
// word of plain ASCII, or two three-byte characters) and copied whole; only
// a byte that needs escaping or is no UTF-8 takes the slow path. Pinned by
// the JsonString tests in tests/cli_test.cpp (every byte that needs escaping
// at every place in a word) and by the recorded sweeps.

namespace coil {
namespace {

// What a byte is to a JSON string: a character that stands as it is, one
// that needs escaping, the lead byte of a UTF-8 sequence of 2, 3 or 4 bytes,
// or a byte that starts no UTF-8 at all.
enum ByteKind : unsigned char { kPlain, kEscaped, kLead2, kLead3, kLead4, kNoUtf8 };

constexpr std::array<ByteKind, 256> kByteKinds = [] {
    std::array<ByteKind, 256> kinds {};
    for (int b = 0; b < 256; ++b) {
        if (b < 0x20 || b == '"' || b == '\\')
            kinds[b] = kEscaped;
        else if (b < 0x80)
            kinds[b] = kPlain;
        else if (b >= 0xC2 && b <= 0xDF)
            kinds[b] = kLead2;
        else if (b >= 0xE0 && b <= 0xEF)
            kinds[b] = kLead3;
        else if (b >= 0xF0 && b <= 0xF4)
            kinds[b] = kLead4;
        else
            kinds[b] = kNoUtf8;
    }
    return kinds;
}();

// ASCII that a JSON string, or a message, holds as it stands.
constexpr std::array<bool, 256> PlainAscii(bool json)
{
    std::array<bool, 256> plain {};
    for (int b = 0x20; b < 0x80; ++b)
        plain[static_cast<std::size_t>(b)] = !json || (b != '"' && b != '\\');
    return plain;
}
constexpr std::array<bool, 256> kPlainInJson = PlainAscii(true);
constexpr std::array<bool, 256> kPlainInText = PlainAscii(false);

// Eight bytes at `s` as one word, the first in the lowest place on any machine.
std::uint64_t Load8(const unsigned char* s)
{
    std::uint64_t word;
    std::memcpy(&word, s, sizeof word);
    if constexpr (std::endian::native == std::endian::big)
        word = __builtin_bswap64(word);
    return word;
}

constexpr std::uint64_t kEveryByte = ~std::uint64_t {0} / 255; // 0x0101…01
constexpr std::uint64_t kHighBits = kEveryByte * 0x80;

// Whether a byte of `word` is below `n` (n ≤ 0x80), all bytes ASCII.
constexpr bool HasByteBelow(std::uint64_t word, unsigned n)
{
    return ((word - kEveryByte * n) & ~word & kHighBits) != 0;
}
constexpr bool HasByte(std::uint64_t word, unsigned char b) { return HasByteBelow(word ^ (kEveryByte * b), 1); }

// Eight bytes of ASCII that stand as they are.
constexpr bool EightPlain(std::uint64_t word, bool json)
{
    if ((word & kHighBits) != 0 || HasByteBelow(word, 0x20))
        return false;
    return !json || (!HasByte(word, '"') && !HasByte(word, '\\'));
}

// Two characters of three bytes, as the Chinese text is: each led by E1 to
// EF but for ED (no overlong form, no surrogate) with two continuation bytes.
constexpr bool TwoWide(std::uint64_t word)
{
    if ((word & 0x0000C0C0F0C0C0F0) != 0x00008080E08080E0)
        return false;
    const auto first = static_cast<unsigned char>(word);
    const auto second = static_cast<unsigned char>(word >> 24);
    return first != 0xE0 && first != 0xED && second != 0xE0 && second != 0xED;
}

// Appends `text` with the control characters written as JSON writes them (and
// the quote and the backslash too when `json`); a byte that is no UTF-8
// becomes U+FFFD.
void AppendEscaped(std::string_view text, bool json, std::string& out)
{
    static constexpr char kHex[] = "0123456789abcdef";
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    // Runs of bytes that stand as they are go out in one piece.
    std::size_t run = 0;
    std::size_t i = 0;
    const std::array<bool, 256>& plain = json ? kPlainInJson : kPlainInText;
    while (i < size) {
        // The runs of what stands as it is, each in a loop of its own: ASCII,
        // eight bytes at a time and then one by one, then Chinese and its
        // punctuation two characters at a time.
        while (i + 8 <= size && EightPlain(Load8(bytes + i), json))
            i += 8;
        // Fewer than eight left: the last eight bytes settle them at once.
        if (i < size && size - i < 8 && size >= 8 && EightPlain(Load8(bytes + size - 8), json))
            i = size;
        while (i < size && plain[bytes[i]])
            ++i;
        while (i + 8 <= size && TwoWide(Load8(bytes + i)))
            i += 6;
        if (i == size)
            break;
        const unsigned char c = bytes[i];
        if (plain[c])
            continue;
        const ByteKind kind = kByteKinds[c];
        if (kind != kEscaped) {
            if (const std::size_t n = Utf8Length(bytes + i, size - i)) {
                i += n;
                continue;
            }
        }
        out.append(text.data() + run, i - run);
        switch (c) {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        default:
            if (c < 0x20) {
                out += "\\u00";
                out += kHex[c >> 4];
                out += kHex[c & 0xF];
            } else {
                out += "\xEF\xBF\xBD"; // U+FFFD for a byte that is no UTF-8
            }
        }
        run = ++i;
    }
    out.append(text.data() + run, size - run);
}

} // namespace

void AppendJsonString(std::string_view text, std::string& out)
{
    out += '"';
    AppendEscaped(text, true, out);
    out += '"';
}

std::string CutForMessage(std::string_view text, std::size_t most)
{
    std::size_t cut = text.size();
    if (cut > most) {
        cut = most;
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80)
            --cut;
    }
    std::string shown;
    AppendEscaped(text.substr(0, cut), false, shown);
    if (cut < text.size())
        shown += "…";
    return shown;
}

std::string QuotedForMessage(std::string_view text) { return Concat("\"", CutForMessage(text), "\""); }

} // namespace coil

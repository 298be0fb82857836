#include "design/text/json_text.h"

#include "design/text/concat.h"
#include "design/text/utf8.h"

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// Why this file is fast machinery: the command line writes every text of a
// design as a JSON string, millions of them in a sweep, and nearly all of
// them are plain ASCII or Chinese. So a long text is checked sixteen bytes
// at a time, as bit masks of what each byte is (whole characters of well-
// formed UTF-8, nothing to escape), and copied whole; the rest of a short
// text goes eight bytes of ASCII at a time, and only a byte that needs
// escaping or is no UTF-8 takes the slow path. Pinned by the JsonString
// tests in tests/cli_test.cpp (every byte that needs escaping at every place
// in a word; random long texts against one character at a time) and by the
// recorded sweeps.

namespace coil {
namespace {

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

// Sixteen bytes as masks, bit k for the k-th byte: what the check of a
// block needs to know of each.
struct BlockMasks {
    unsigned high = 0; // 80 and up
    unsigned lead = 0; // C0 and up: a lead byte
    unsigned lead3 = 0; // E0 and up: a lead of three bytes (or more: rare)
    // A byte to escape (a control character, and in JSON the quote and the
    // backslash), or a rare lead: C0, C1 (never UTF-8), E0, ED, F0 and up
    // (leads with limits on the next byte).
    unsigned special = 0;
};

#if defined(__SSE2__)
// Every x86-64 has SSE2, and the WebAssembly build translates it one for one.
inline __m128i All(int b) { return _mm_set1_epi8(static_cast<char>(b)); }
inline unsigned Bits(__m128i m) { return static_cast<unsigned>(_mm_movemask_epi8(m)); }

inline __m128i Escapes(__m128i v, bool json)
{
    const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(v, All(0x1F)), v);
    // In a message the quote and the backslash stand as they are: compared
    // with a control character instead, escaped anyway.
    const __m128i quote = _mm_cmpeq_epi8(v, All(json ? '"' : 0x01));
    const __m128i backslash = _mm_cmpeq_epi8(v, All(json ? '\\' : 0x01));
    return _mm_or_si128(control, _mm_or_si128(quote, backslash));
}

BlockMasks Classify(const unsigned char* s, bool json)
{
    const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s));
    // With the top bit flipped, the signed comparisons order bytes as unsigned.
    const __m128i u = _mm_xor_si128(v, All(0x80));
    const auto atLeast = [&u](int b) { return _mm_cmpgt_epi8(u, All(b - 1 - 0x80)); };
    const auto is = [&v](int b) { return _mm_cmpeq_epi8(v, All(b)); };
    BlockMasks m;
    m.high = Bits(v);
    m.lead = Bits(atLeast(0xC0));
    m.lead3 = Bits(atLeast(0xE0));
    const __m128i c0OrC1 = _mm_cmpeq_epi8(_mm_and_si128(v, All(0xFE)), All(0xC0));
    const __m128i rare = _mm_or_si128(_mm_or_si128(atLeast(0xF0), c0OrC1), _mm_or_si128(is(0xE0), is(0xED)));
    m.special = Bits(_mm_or_si128(rare, Escapes(v, json)));
    return m;
}

unsigned EscapeMask(const unsigned char* s, bool json)
{
    return Bits(Escapes(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s)), json));
}
#else
bool ToEscape(unsigned b, bool json) { return b < 0x20 || (json && (b == '"' || b == '\\')); }

BlockMasks Classify(const unsigned char* s, bool json)
{
    BlockMasks m;
    for (unsigned k = 0; k < 16; ++k) {
        const unsigned b = s[k];
        const unsigned bit = 1u << k;
        m.high |= b >= 0x80 ? bit : 0;
        m.lead |= b >= 0xC0 ? bit : 0;
        m.lead3 |= b >= 0xE0 ? bit : 0;
        const bool rare = b == 0xC0 || b == 0xC1 || b == 0xE0 || b == 0xED || b >= 0xF0;
        m.special |= rare || ToEscape(b, json) ? bit : 0;
    }
    return m;
}

unsigned EscapeMask(const unsigned char* s, bool json)
{
    unsigned escape = 0;
    for (unsigned k = 0; k < 16; ++k)
        escape |= ToEscape(s[k], json) ? 1u << k : 0;
    return escape;
}
#endif

void AppendEscape(unsigned char c, JsonOut& out)
{
    static constexpr char kHex[] = "0123456789abcdef";
    switch (c) {
    case '"':
        out.Add("\\\"");
        break;
    case '\\':
        out.Add("\\\\");
        break;
    case '\n':
        out.Add("\\n");
        break;
    case '\r':
        out.Add("\\r");
        break;
    case '\t':
        out.Add("\\t");
        break;
    default:
        if (c < 0x20) {
            const char code[] = {'\\', 'u', '0', '0', kHex[c >> 4], kHex[c & 0xF]};
            out.Add(std::string_view(code, sizeof code));
        } else {
            out.Add("\xEF\xBF\xBD"); // U+FFFD for a byte that is no UTF-8
        }
    }
}

// Appends `text` with the control characters written as JSON writes them (and
// the quote and the backslash too when `json`); a byte that is no UTF-8
// becomes U+FFFD.
void AppendEscaped(std::string_view text, bool json, JsonOut& out)
{
    const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
    const std::size_t size = text.size();
    const std::array<bool, 256>& plain = json ? kPlainInJson : kPlainInText;
    // Runs of bytes that stand as they are go out in one piece: `run` is the
    // first not yet written.
    std::size_t run = 0;
    std::size_t i = 0;
    // The continuation bytes that the characters of the last block still
    // need at the start of the next, one bit each.
    unsigned carry = 0;
    // The end of a block that is being gone through character by character.
    std::size_t slowUntil = 0;
    while (i < size) {
        // Not the text's last sixteen bytes, which go the way below: a
        // character a block leaves unfinished is then always finished after it.
        if (i >= slowUntil && size - i > 16) {
            // Well-formed when every continuation byte is one that a lead
            // before it asks for (one after C2 to DF, two after E1 to EF)
            // and nothing else; the leads with limits on their next byte, and
            // four-byte characters, take the way below.
            const BlockMasks m = Classify(bytes + i, json);
            const unsigned need = (m.lead << 1) | (m.lead3 << 2) | carry;
            const bool wellFormed = (need & 0xFFFF) == (m.high & ~m.lead);
            if (wellFormed && m.special == 0) {
                carry = need >> 16;
                i += 16;
                continue;
            }
            if (const unsigned escape = EscapeMask(bytes + i, json); wellFormed && escape == m.special) {
                // Whole characters up to the first byte to escape, ASCII.
                i += static_cast<unsigned>(std::countr_zero(escape));
                out.Add(text.substr(run, i - run));
                AppendEscape(bytes[i], out);
                run = ++i;
                carry = 0;
                continue;
            }
            slowUntil = i + 16;
        }
        if (carry != 0) {
            // Back to the lead of the character the last block left unfinished.
            do
                --i;
            while (IsUtf8Continuation(bytes[i]));
            carry = 0;
        }
        // Plain ASCII eight bytes at a time, the last eight settling the rest
        // of a short text at once; then one character.
        while (i + 8 <= size && EightPlain(Load8(bytes + i), json))
            i += 8;
        if (i < size && size - i < 8 && size >= 8 && EightPlain(Load8(bytes + size - 8), json))
            i = size;
        if (i == size)
            break;
        const unsigned char c = bytes[i];
        if (plain[c]) {
            ++i;
            continue;
        }
        if (c >= 0x80) {
            if (const std::size_t n = Utf8Length(bytes + i, size - i)) {
                i += n;
                continue;
            }
        }
        out.Add(text.substr(run, i - run));
        AppendEscape(c, out);
        run = ++i;
    }
    out.Add(text.substr(run));
}

} // namespace

void AppendJsonString(std::string_view text, JsonOut& out)
{
    out.Put('"');
    AppendEscaped(text, true, out);
    out.Put('"');
}

void AppendJsonString(std::string_view text, std::string& out)
{
    JsonOut writer(out);
    AppendJsonString(text, writer);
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
    {
        JsonOut writer(shown);
        AppendEscaped(text.substr(0, cut), false, writer);
    }
    if (cut < text.size())
        shown += "…";
    return shown;
}

std::string QuotedForMessage(std::string_view text) { return Concat("\"", CutForMessage(text), "\""); }

} // namespace coil

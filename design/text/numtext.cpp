#include "design/text/numtext.h"

#include "design/text/charconv_fallback.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

// Why this file is fast machinery: every field text the steps pass on is
// written here, a design writes dozens and a sweep writes millions, and the
// texts must be exactly the digits C's %.15G and %.7G give. So the digits
// are worked out in 128-bit integer arithmetic where that settles them
// exactly (nearly always), and only the rest go to the standard library's
// exact conversion; short texts are read the same way (Clinger's fast path).
// Pinned by tests/numtext_test.cpp (every form of text, and hundreds of
// thousands of values against snprintf and strtod) and fuzz/fuzz_numtext.cpp.

namespace coil {
namespace {

// A Chinese input method writes digits, point and signs in their full-width
// forms; they read as the ASCII characters they stand for.
std::string FoldFullWidth(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto b0 = static_cast<unsigned char>(text[i]);
        if (b0 == 0xEF && i + 2 < text.size()) {
            const auto b1 = static_cast<unsigned char>(text[i + 1]);
            const auto b2 = static_cast<unsigned char>(text[i + 2]);
            // U+FF01..U+FF3F are EF BC 81..BF, U+FF40..U+FF5E are EF BD 80..9E.
            char ascii = 0;
            if (b1 == 0xBC && b2 >= 0x81 && b2 <= 0xBF)
                ascii = static_cast<char>(b2 - 0x60);
            else if (b1 == 0xBD && b2 >= 0x80 && b2 <= 0x9E)
                ascii = static_cast<char>(b2 - 0x20);
            if (ascii != 0 && std::string_view("0123456789.+-Ee").find(ascii) != std::string_view::npos) {
                out.push_back(ascii);
                i += 2;
                continue;
            }
        } else if (b0 == 0xE3 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80
            && static_cast<unsigned char>(text[i + 2]) == 0x80) {
            out.push_back(' '); // U+3000, the ideographic space
            i += 2;
            continue;
        }
        out.push_back(text[i]);
    }
    return out;
}

// The text itself when it holds no full-width form (the usual case), else
// its folded copy kept in `storage`.
std::string_view Folded(std::string_view text, std::string& storage)
{
    // Full-width forms and the ideographic space start with EF or E3.
    const bool plain = std::none_of(text.begin(), text.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b == 0xE3 || b == 0xEF;
    });
    if (plain)
        return text;
    storage = FoldFullWidth(text);
    return storage;
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

struct Scanned {
    std::size_t end = 0; // one past the number; 0 when none leads
    double value = 0;
};

// The powers of ten a double holds exactly.
constexpr auto kExactPowers = [] {
    std::array<double, 23> powers {};
    double power = 1;
    for (double& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

// The mantissa of a number as read: where it starts and ends, and its
// significant digits as a whole number with the count of those after the
// point, for numbers short enough to be read exactly on the way.
struct Mantissa {
    std::size_t start = 0, end = 0;
    std::size_t digits = 0; // 0: no number here
    std::uint64_t significand = 0;
    int significant = 0;
    int decimals = 0;
};

// Digits with at most one point, from `pos`.
Mantissa ScanMantissa(std::string_view s, std::size_t pos)
{
    Mantissa m;
    m.start = pos;
    bool point = false;
    while (pos < s.size() && (IsDigit(s[pos]) || (s[pos] == '.' && !point))) {
        if (s[pos] == '.') {
            point = true;
        } else {
            ++m.digits;
            if (m.significant > 0 || s[pos] != '0') {
                if (++m.significant <= 19)
                    m.significand = m.significand * 10 + static_cast<std::uint64_t>(s[pos] - '0');
            }
            m.decimals += point ? 1 : 0;
        }
        ++pos;
    }
    m.end = pos;
    return m;
}

// One past an exponent (E or e, an optional sign, at least one digit) at
// `pos`; `pos` itself when none stands there.
std::size_t ExponentEnd(std::string_view s, std::size_t pos)
{
    if (pos >= s.size() || (s[pos] != 'E' && s[pos] != 'e'))
        return pos;
    std::size_t e = pos + 1;
    if (e < s.size() && (s[e] == '+' || s[e] == '-'))
        ++e;
    if (e >= s.size() || !IsDigit(s[e]))
        return pos;
    while (e < s.size() && IsDigit(s[e]))
        ++e;
    return e;
}

// At most 15 significant digits times an exact power of ten: one correctly
// rounded operation on two exact doubles gives the correctly rounded value
// (Clinger, "How to read floating point numbers accurately", 1990). None
// for a number that needs the long way.
std::optional<double> ExactShortValue(std::string_view s, const Mantissa& m, std::size_t end)
{
    if (m.significant > 15)
        return std::nullopt;
    int exponent = -m.decimals;
    if (end > m.end) {
        std::size_t e = m.end + 1;
        const bool expNegative = s[e] == '-';
        e += s[e] == '+' || s[e] == '-' ? 1 : 0;
        int written = 0;
        for (; e < end; ++e) {
            written = written * 10 + (s[e] - '0');
            if (written > 400)
                return std::nullopt;
        }
        exponent += expNegative ? -written : written;
    }
    if (exponent < -22 || exponent > 22)
        return std::nullopt;
    const auto whole = static_cast<double>(m.significand);
    return exponent >= 0 ? whole * kExactPowers[static_cast<std::size_t>(exponent)]
                         : whole / kExactPowers[static_cast<std::size_t>(-exponent)];
}

// A number too large or too small for a double: an infinity or zero, by the
// decimal exponent of its first significant digit.
double BeyondRange(std::string_view s, const Mantissa& m, std::size_t end)
{
    bool seenPoint = false, seenDigit = false;
    long long intDigits = 0, zerosAfterPoint = 0;
    for (std::size_t i = m.start; i < m.end; ++i) {
        if (s[i] == '.') {
            seenPoint = true;
            continue;
        }
        if (!seenDigit && s[i] == '0') {
            if (seenPoint)
                ++zerosAfterPoint;
            continue;
        }
        seenDigit = true;
        if (!seenPoint)
            ++intDigits;
    }
    const long long lead = seenDigit ? (intDigits > 0 ? intDigits - 1 : -(zerosAfterPoint + 1)) : 0;
    long long exponent = 0;
    if (end > m.end) {
        std::size_t e = m.end + 1;
        bool expNegative = false;
        if (s[e] == '+' || s[e] == '-')
            expNegative = s[e++] == '-';
        for (; e < end; ++e) {
            exponent = exponent * 10 + (s[e] - '0');
            if (exponent > 1'000'000'000)
                break;
        }
        if (expNegative)
            exponent = -exponent;
    }
    return (lead + exponent > 0) ? std::numeric_limits<double>::infinity() : 0.0;
}

// Reads a number starting at `pos`: optional sign, digits with at most one
// point, then optionally E, an optional sign and digits.
Scanned ScanNumber(std::string_view s, std::size_t pos)
{
    bool negative = false;
    if (pos < s.size() && (s[pos] == '+' || s[pos] == '-')) {
        negative = s[pos] == '-';
        ++pos;
    }
    const Mantissa m = ScanMantissa(s, pos);
    if (m.digits == 0)
        return {};
    const std::size_t end = ExponentEnd(s, m.end);
    double value = 0;
    if (const std::optional<double> exact = ExactShortValue(s, m, end)) {
        value = *exact;
    } else {
        const auto body = s.substr(m.start, end - m.start);
        if (DoubleFromChars(body.data(), body.data() + body.size(), value).ec == std::errc::result_out_of_range)
            value = BeyondRange(s, m, end);
    }
    return {end, negative ? -value : value};
}

// Powers of five that 64 bits hold: x times 10^k is x·5^k·2^k, and with
// x's 53 bits the product fits in 128.
constexpr int kMostFivePower = 27;
constexpr auto kPowersOfFive = [] {
    std::array<std::uint64_t, kMostFivePower + 1> powers {};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) {
        p = power;
        power *= 5;
    }
    return powers;
}();

// Whole powers of ten as doubles, up to 10^17.
constexpr auto kWholePowers = [] {
    std::array<std::uint64_t, 18> powers {};
    std::uint64_t power = 1;
    for (std::uint64_t& p : powers) {
        p = power;
        power *= 10;
    }
    return powers;
}();

// A number's significant digits, without trailing zeros: `count` digits,
// the first of them at the decimal exponent `exponent`.
struct Significant {
    std::uint64_t digits = 0;
    int count = 0;
    int exponent = 0;
};

// Drops up to `step` + `step`/2 + … trailing zeros of s.digits, `step` at
// a time first (constant divisors, which compile to multiplications).
template<int step> void DropTrailingZeros(Significant& s)
{
    constexpr std::uint64_t power = kWholePowers[step];
    if (s.count > step && s.digits % power == 0) {
        s.digits /= power;
        s.count -= step;
    }
    if constexpr (step > 1)
        DropTrailingZeros<step / 2>(s);
}

void DropTrailingZeros(Significant& s) { DropTrailingZeros<8>(s); }

// The `precision` significant digits of x > 0, correctly rounded (half to
// even, as C rounds the exact value), when integer arithmetic settles them
// exactly: a whole number of no more digits stands as it is; otherwise x =
// m·2^e times 10^k is m·5^k·2^(e+k), an integer of at most 116 bits shifted,
// whose shifted-out bits decide the rounding. False for numbers beyond that
// (10^k above 10^27 or below 1, or below the normal range).
bool RoundedDigits(double x, int precision, Significant& s)
{
    const std::uint64_t high = kWholePowers[static_cast<std::size_t>(precision)];
    if (x < static_cast<double>(high) && x == static_cast<double>(static_cast<std::uint64_t>(x))) {
        s.digits = static_cast<std::uint64_t>(x);
        s.count = DigitCount(s.digits);
        s.exponent = s.count - 1;
        DropTrailingZeros(s);
        return true;
    }
#ifdef __SIZEOF_INT128__
#if defined(__cpp_lib_bit_cast)
    const auto bits = std::bit_cast<std::uint64_t>(x);
#else
    const auto bits = __builtin_bit_cast(std::uint64_t, x); // libc++ 14 has no std::bit_cast
#endif
    const int biased = static_cast<int>(bits >> 52 & 0x7FF);
    if (biased == 0)
        return false;
    const std::uint64_t mantissa = (bits & ((std::uint64_t {1} << 52) - 1)) | (std::uint64_t {1} << 52);
    const int binary = biased - 1075; // x = mantissa · 2^binary
    const std::uint64_t low = kWholePowers[static_cast<std::size_t>(precision - 1)];
    // floor(log10 x) or one off: from x's binary exponent by a fixed-point
    // factor a little below log10 2.
    int exponent = ((binary + 52) * 78913) >> 18;
    for (int attempt = 0; attempt < 3; ++attempt) {
        const int k = precision - 1 - exponent;
        if (k < 0 || k > kMostFivePower)
            return false;
        const unsigned __int128 product
            = static_cast<unsigned __int128>(mantissa) * kPowersOfFive[static_cast<std::size_t>(k)];
        const int shift = -(binary + k); // the product over 2^shift is x·10^k
        if (shift <= 0 || shift >= 128)
            return false; // a whole number, or far too small: the long way
        const auto whole = static_cast<std::uint64_t>(product >> shift);
        if (whole >= high) {
            ++exponent;
            continue;
        }
        if (whole < low) {
            --exponent;
            continue;
        }
        const unsigned __int128 rest = product & ((static_cast<unsigned __int128>(1) << shift) - 1);
        const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
        s.digits = whole + ((rest > half || (rest == half && (whole & 1))) ? 1 : 0);
        s.count = precision;
        s.exponent = exponent;
        if (s.digits == high) {
            s.digits /= 10;
            ++s.exponent;
        }
        DropTrailingZeros(s);
        return true;
    }
#endif
    return false;
}

// Writes C's %.<precision>G of x (precision up to 17) at out, which holds
// kNumberTextRoom characters, and returns the end: the shortest of fixed and
// exponent form as %G chooses, no trailing zeros, exponent as E+07. The
// digits are moved in whole words of fixed size, which the room allows.
char* WriteDigits(double x, int precision, char* out, Significant* written = nullptr)
{
    if (x == 0) {
        *out = '0'; // and never "-0"
        return out + 1;
    }
    if (!std::isfinite(x)) {
        const std::string_view text = std::isnan(x) ? "NAN" : x > 0 ? "INF" : "-INF";
        return std::copy(text.begin(), text.end(), out);
    }
    Significant s;
    if (!RoundedDigits(std::fabs(x), precision, s)) {
        // The standard library's exact conversion, far out.
        const auto result = GeneralChars(out, out + 32, x, precision);
        for (char* c = out; c != result.ptr; ++c)
            if (*c == 'e')
                *c = 'E';
        return result.ptr;
    }
    if (written)
        *written = s;
    char* at = out;
    if (x < 0)
        *at++ = '-';
    const int kept = s.count;
    const int exponent = s.exponent;
    if (exponent >= -4 && exponent < precision) {
        if (exponent < 0) {
            // 0.000ddd: at most four zeros, then the digits.
            std::memcpy(at, "0.000", 5);
            at += 1 - exponent;
            WriteFixedDigits(s.digits, kept, at);
            return at + kept;
        }
        WriteFixedDigits(s.digits, kept, at);
        if (kept <= exponent + 1) {
            // A whole number: its digits and the zeros up to the point.
            std::memset(at + kept, '0', 16);
            return at + exponent + 1;
        }
        // The digits after the point move one place on for it.
        char* const point = at + exponent + 1;
        std::memmove(point + 1, point, 16);
        *point = '.';
        return at + kept + 1;
    }
    WriteFixedDigits(s.digits, kept, at + 1);
    at[0] = at[1];
    if (kept > 1) {
        at[1] = '.';
        at += kept + 1;
    } else {
        at += 1;
    }
    *at++ = 'E';
    *at++ = exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude >= 100)
        *at++ = static_cast<char>('0' + magnitude / 100);
    *at++ = static_cast<char>('0' + magnitude / 10 % 10);
    *at++ = static_cast<char>('0' + magnitude % 10);
    return at;
}

// The single-precision value of x, or an infinity of its sign where it does
// not fit (NaN staying NaN).
double AsSingle(double x)
{
    const auto single = StoreSingle(x);
    return single ? *single : std::isnan(x) ? x : std::copysign(HUGE_VAL, x);
}

} // namespace

double ParseLenient(std::string_view text)
{
    std::string folded;
    const std::string_view s = Folded(text, folded);
    std::size_t pos = 0;
    while (pos < s.size() && IsBlank(s[pos]))
        ++pos;
    return ScanNumber(s, pos).value;
}

std::optional<double> ParseStrict(std::string_view text)
{
    std::string folded;
    const std::string_view s = Folded(text, folded);
    std::size_t begin = 0, end = s.size();
    while (begin < end && IsBlank(s[begin]))
        ++begin;
    while (end > begin && IsBlank(s[end - 1]))
        --end;
    const std::string_view body = s.substr(begin, end - begin);
    const Scanned scanned = ScanNumber(body, 0);
    if (scanned.end == 0 || scanned.end != body.size())
        return std::nullopt;
    return scanned.value;
}

std::string FormatSingle(double x)
{
    std::string text;
    AppendSingle(text, x);
    return text;
}

std::string FormatDouble(double x)
{
    std::string text;
    AppendDouble(text, x);
    return text;
}

std::string FormatSigned(double x)
{
    std::string text;
    AppendSigned(text, x);
    return text;
}

void AppendSingle(std::string& out, double x)
{
    char buffer[kNumberTextRoom];
    out.append(buffer, static_cast<std::size_t>(WriteDigits(AsSingle(x), 7, buffer) - buffer));
}

void AppendDouble(std::string& out, double x)
{
    char buffer[kNumberTextRoom];
    out.append(buffer, static_cast<std::size_t>(WriteDigits(x, 15, buffer) - buffer));
}

char* WriteSigned(double x, char* out)
{
    *out = x < 0 ? '-' : ' ';
    char* const from = out + 1;
    char* const end = WriteDigits(std::fabs(x), 15, from);
    if (end - from > 1 && from[0] == '0' && from[1] == '.') {
        // Moved in two words of sixteen (the text is at most 20 bytes).
        std::memmove(from, from + 1, 16);
        std::memmove(from + 16, from + 17, 16);
        return end - 1;
    }
    return end;
}

void AppendSigned(std::string& out, double x)
{
    char buffer[kNumberTextRoom];
    out.append(buffer, static_cast<std::size_t>(WriteSigned(x, buffer) - buffer));
}

namespace {

// Writes the text of x with `precision` digits at buffer (kNumberTextRoom)
// and returns what ParseLenient reads it as: from its digits where one exact
// operation gives that (Clinger 1990, as ScanNumber reads short numbers), else
// by reading it. `end` is set to the text's end.
double WriteAndReadBack(double x, int precision, char* buffer, char*& end)
{
    Significant s {};
    end = WriteDigits(x, precision, buffer, &s);
    if (x == 0)
        return 0;
    const int power = s.exponent - (s.count - 1);
    if (s.count > 0 && s.count <= 15 && power >= -22 && power <= 22) {
        const auto whole = static_cast<double>(s.digits);
        const double value = power >= 0 ? whole * kExactPowers[static_cast<std::size_t>(power)]
                                        : whole / kExactPowers[static_cast<std::size_t>(-power)];
        return x < 0 ? -value : value;
    }
    return ParseLenient(std::string_view(buffer, static_cast<std::size_t>(end - buffer)));
}

} // namespace

double WriteDouble(std::string& text, double x)
{
    char buffer[kNumberTextRoom];
    char* end = buffer;
    const double value = WriteAndReadBack(x, 15, buffer, end);
    text.assign(buffer, end);
    return value;
}

double WriteSingle(std::string& text, double x)
{
    char buffer[kNumberTextRoom];
    char* end = buffer;
    const double value = WriteAndReadBack(AsSingle(x), 7, buffer, end);
    text.assign(buffer, end);
    return value;
}

double ThroughText(double x)
{
    char buffer[kNumberTextRoom];
    char* end = buffer;
    return WriteAndReadBack(x, 15, buffer, end);
}

double ThroughSingleText(double x)
{
    char buffer[kNumberTextRoom];
    char* end = buffer;
    return WriteAndReadBack(AsSingle(x), 7, buffer, end);
}

double FloorInt(double x) { return std::floor(x); }

namespace {

// floor(log10 m) for 0.001 ≤ m < 1000 as the C library's log10 gives it:
// by comparison with the powers of ten, and by log10 itself within a hair of
// one of them, where its rounding decides. Elsewhere the two agree: a
// relative distance of 1e-12 from a power is 4e-13 in the logarithm, a
// thousand times log10's error.
int Decade(double m)
{
    static constexpr double kPowers[] = {1e-3, 1e-2, 1e-1, 1, 10, 100, 1000};
    int below = 0; // the power of ten at or below m
    while (below < 5 && m >= kPowers[below + 1])
        ++below;
    constexpr double kHair = 1e-12;
    if (m < kPowers[below] * (1 + kHair) || m > kPowers[below + 1] * (1 - kHair))
        return static_cast<int>(std::floor(std::log10(m)));
    return below - 3;
}

// A reading of `value` written at `text`, which has room for 64 bytes; the
// end of what was written.
char* WriteReading(char* text, double value)
{
    char* const end = text + 64;
    if (!std::isfinite(value)) {
        constexpr std::string_view kDash = "—";
        return std::copy(kDash.begin(), kDash.end(), text);
    }
    if (value == 0) {
        *text = '0'; // and never "-0"
        return text + 1;
    }
    const double magnitude = std::fabs(value);
    if (magnitude < 1e-3 || magnitude >= 1e15) {
        // Far from everyday sizes: the exponent form of four digits.
        return GeneralChars(text, end, value, 4).ptr;
    }
    // Four significant digits, all of a whole number from a thousand up.
    static constexpr double kScales[] = {1, 10, 100, 1000, 10000, 100000, 1000000};
    const int decimals = magnitude >= 1000 ? 0 : 3 - Decade(magnitude);
    const long long scaled = std::llround(magnitude * kScales[decimals]);
    if (scaled == 0) {
        *text = '0';
        return text + 1;
    }
    if (value < 0)
        *text++ = '-';
    const long long whole = scaled / static_cast<long long>(kScales[decimals]);
    long long fraction = scaled % static_cast<long long>(kScales[decimals]);
    text = std::to_chars(text, end, whole).ptr;
    int digits = decimals;
    while (digits > 0 && fraction % 10 == 0) {
        fraction /= 10;
        --digits;
    }
    if (digits > 0) {
        char part[24];
        const char* const partEnd = std::to_chars(part, part + sizeof part, fraction).ptr;
        *text++ = '.';
        text = std::fill_n(text, digits - (partEnd - part), '0');
        text = std::copy(static_cast<const char*>(part), partEnd, text);
    }
    return text;
}

} // namespace

std::string ReadingOf(double value)
{
    char buffer[64];
    return std::string(buffer, WriteReading(buffer, value));
}

std::string ReadingOf(double value, std::string_view unit)
{
    char buffer[64];
    const char* const end = WriteReading(buffer, value);
    std::string text;
    text.reserve(static_cast<std::size_t>(end - buffer) + 1 + unit.size());
    text.append(buffer, static_cast<std::size_t>(end - buffer));
    text += ' ';
    text += unit;
    return text;
}

} // namespace coil

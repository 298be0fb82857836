#pragma once

#include "design/text/fixed_digits.h"
#include "design/text/pow10_table.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <version>

// Why this file exists: the number texts and the JSON need the shortest
// round-trip digits and correctly rounded reading that <charconv> gives, and
// the WebAssembly build's C++ library lacks them. Pinned by
// tests/charconv_test.cpp, which holds these forms against libstdc++'s on
// hundreds of thousands of values (and runs under Node in the web build).
//
// The three double conversions of <charconv> the number texts and the JSON
// use, where the C++ library has them, and written out from C's exact
// snprintf and correctly rounded strtod where it does not (libc++ 14, as the
// WebAssembly build has it); the shortest text is written out everywhere,
// by Schubfach, being faster than the library's. The written-out forms give
// the same texts and values as libstdc++'s, and the tests hold them against
// it.
namespace coil {

// The room ShortestChars writes in place: the longest text and the whole
// words its digits are moved in.
inline constexpr std::ptrdiff_t kShortestRoom = 48;

namespace charconv_fallback {

// The digits of %.<precision - 1>e of x > 0 at `digits` (no point, no
// trailing zeros taken off) and the decimal exponent of the first.
inline int ScientificDigits(double x, int precision, char* digits, int& exponent)
{
    char printed[40];
    std::snprintf(printed, sizeof printed, "%.*e", precision - 1, x);
    int count = 0;
    const char* c = printed;
    for (; *c != 'e'; ++c)
        if (*c != '.')
            digits[count++] = *c;
    exponent = std::atoi(c + 1);
    return count;
}

// The value of `count` digits whose first stands at decimal exponent
// `exponent`, as strtod reads it.
inline double ValueOf(const char* digits, int count, int exponent)
{
    char text[48];
    std::memcpy(text, digits, static_cast<std::size_t>(count));
    std::snprintf(text + count, sizeof text - static_cast<std::size_t>(count), "e%d", exponent - (count - 1));
    return std::strtod(text, nullptr);
}

// One unit added to (or taken from) the last of `count` digits, carried;
// false when the digits would gain or lose a place.
inline bool StepLastDigit(char* digits, int count, int step)
{
    for (int i = count - 1; i >= 0; --i) {
        const int d = digits[i] - '0' + step;
        if (d >= 0 && d <= 9) {
            digits[i] = static_cast<char>('0' + d);
            return !(i == 0 && d == 0);
        }
        digits[i] = step > 0 ? '0' : '9';
    }
    return false;
}

#ifdef __SIZEOF_INT128__
// The exact ways, in 128-bit integers, for the everyday range of numbers;
// C's conversions (slow in WebAssembly: a few microseconds each) only far
// out.
using Wide = unsigned __int128;

inline int BitWidth(Wide v)
{
    const auto high = static_cast<std::uint64_t>(v >> 64);
    const auto low = static_cast<std::uint64_t>(v);
    return high ? 128 - __builtin_clzll(high) : low ? 64 - __builtin_clzll(low) : 0;
}

constexpr int kMostPower = 27; // 10^27 < 2^90
inline constexpr auto kPowersOfTen = [] {
    struct Powers {
        Wide p[kMostPower + 1];
    } powers {};
    Wide power = 1;
    for (Wide& p : powers.p) {
        p = power;
        power *= 10;
    }
    return powers;
}();
inline Wide PowerOfTen(int k) { return kPowersOfTen.p[k]; }

// The shortest digits that read back as x > 0, the nearest where several
// do (the even one on a tie), as text at `out`: their count, and the exponent
// of the first. By Schubfach (R. Giulietti, "The Schubfach way to render
// doubles", 2020): the ends of the interval of values that read as x, and x
// itself, are multiplied by a 126-bit power of ten rounded to odd, which
// decides the digits exactly; 10^k comes from the table that
// tools/make_pow10_table.py writes.
namespace schubfach {

constexpr std::uint64_t kHiddenBit = std::uint64_t {1} << 52;
constexpr int kLeastNormalExponent = -1074; // of the last bit of 2^-1022
constexpr std::uint64_t kLow63 = (std::uint64_t {1} << 63) - 1;

// floor(q·log10 2), floor(log10(3/4·2^q)) and floor(e·log2 10), exact over
// the exponents of doubles.
constexpr int FloorLog10Pow2(int q) { return static_cast<int>((std::int64_t {q} * 661971961083) >> 41); }
constexpr int FloorLog10ThreeQuartersPow2(int q)
{
    return static_cast<int>((std::int64_t {q} * 661971961083 - 274743187321) >> 41);
}
constexpr int FloorLog2Pow10(int e) { return static_cast<int>((std::int64_t {e} * 913124641741) >> 38); }

inline std::uint64_t MultiplyHigh(std::uint64_t a, std::uint64_t b)
{
    return static_cast<std::uint64_t>((static_cast<Wide>(a) * b) >> 64);
}

// g·cp / 2^126 rounded to odd, g = g1·2^63 + g0.
inline std::uint64_t RoundToOdd(std::uint64_t g1, std::uint64_t g0, std::uint64_t cp)
{
    const std::uint64_t x1 = MultiplyHigh(g0, cp);
    const std::uint64_t y0 = g1 * cp;
    const std::uint64_t y1 = MultiplyHigh(g1, cp);
    const std::uint64_t z = (y0 >> 1) + x1;
    const std::uint64_t vbp = y1 + (z >> 63);
    return vbp | (((z & kLow63) + kLow63) >> 63);
}

// The shortest decimal f·10^e, of two digits at least, that reads as c·2^q
// for a normal double.
inline void ToDecimal(int q, std::uint64_t c, std::uint64_t& f, int& e)
{
    const std::uint64_t out = c & 1;
    const std::uint64_t cb = c << 2;
    const std::uint64_t cbr = cb + 2;
    std::uint64_t cbl;
    int k;
    // The least normal has subnormals below it as closely spaced as above.
    if (c != kHiddenBit || q == kLeastNormalExponent) {
        cbl = cb - 2;
        k = FloorLog10Pow2(q);
    } else {
        // At a power of two the gap below is half the gap above.
        cbl = cb - 1;
        k = FloorLog10ThreeQuartersPow2(q);
    }
    const int h = q + FloorLog2Pow10(-k) + 2;
    const std::uint64_t* g = pow10_table::kG[k - pow10_table::kLeast];
    const std::uint64_t vb = RoundToOdd(g[0], g[1], cb << h);
    const std::uint64_t vbl = RoundToOdd(g[0], g[1], cbl << h);
    const std::uint64_t vbr = RoundToOdd(g[0], g[1], cbr << h);
    const std::uint64_t s = vb >> 2;
    if (s >= 100) {
        // One digit fewer, where just one of its two neighbours fits.
        const std::uint64_t sp10 = 10 * (s / 10);
        const std::uint64_t tp10 = sp10 + 10;
        const bool upin = vbl + out <= sp10 << 2;
        const bool wpin = (tp10 << 2) + out <= vbr;
        if (upin != wpin) {
            f = upin ? sp10 : tp10;
            e = k;
            return;
        }
    }
    const std::uint64_t t = s + 1;
    const bool uin = vbl + out <= s << 2;
    const bool win = (t << 2) + out <= vbr;
    e = k;
    if (uin != win) {
        f = uin ? s : t;
        return;
    }
    // Both fit: the nearer, the even one on a tie.
    const auto cmp = static_cast<std::int64_t>(vb - ((s + t) << 1));
    f = cmp < 0 || (cmp == 0 && (s & 1) == 0) ? s : t;
}

} // namespace schubfach

inline bool ShortestDigits(double x, char* out, int& count, int& exponent)
{
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    const auto biased = static_cast<int>(bits >> 52 & 0x7FF);
    const std::uint64_t fraction = bits & (schubfach::kHiddenBit - 1);
    // Subnormals go the slow way: among them a single digit may read back,
    // which the method, made for at least two, would not give.
    if (biased == 0x7FF || biased == 0)
        return false;
    std::uint64_t f = 0;
    int e = 0;
    const int mq = 1075 - biased;
    const std::uint64_t c = schubfach::kHiddenBit | fraction;
    if (0 < mq && mq < 53 && (c >> mq) << mq == c)
        f = c >> mq; // a whole number: its own digits
    else
        schubfach::ToDecimal(-mq, c, f, e);
    // Trailing zeros off, then the digits.
    while (f % 10 == 0) {
        f /= 10;
        ++e;
    }
    count = DigitCount(f);
    exponent = e + count - 1;
    WriteFixedDigits(f, count, out);
    return true;
}
#endif

// std::to_chars(first, last, x): the fewest significant digits that read
// back as x (the nearest such text where there are several, as Ryu and
// Steele and White's shortest output give it), in fixed or exponent form,
// whichever is shorter (fixed on a tie); a whole number in fixed form with
// all its exact digits, as libstdc++ writes it.
inline std::to_chars_result ShortestChars(char* first, char* last, double x)
{
    // No text is longer than the exponent form of 17 digits with its sign
    // (24 bytes): the fixed form is taken only where it is no longer. The
    // digits are moved in words of fixed size, which need kShortestRoom bytes;
    // written in place where there is that room, as there mostly is.
    char text[kShortestRoom];
    char* const start = last - first >= static_cast<std::ptrdiff_t>(sizeof text) ? first : text;
    char* p = start;
    if (std::signbit(x))
        *p++ = '-';
    const double magnitude = std::fabs(x);
    const auto put = [&p](const char* s, int n) {
        for (int i = 0; i < n; ++i)
            *p++ = s[i];
    };
    if (std::isnan(x)) {
        put("nan", 3);
    } else if (std::isinf(x)) {
        put("inf", 3);
    } else if (magnitude == 0) {
        *p++ = '0';
    } else {
        char digits[24] = {};
        int count = 0, exponent = 0;
#ifdef __SIZEOF_INT128__
        const bool exact = ShortestDigits(magnitude, digits, count, exponent);
#else
        const bool exact = false;
#endif
        // C's way: 15 digits first, except where the gaps between doubles
        // stay the same however small the number (subnormals), and fewer
        // digits may read back than 15 would give.
        for (int precision = magnitude >= 0x1p-1022 ? 15 : 1; !exact && precision <= 17; ++precision) {
            count = ScientificDigits(magnitude, precision, digits, exponent);
            if (ValueOf(digits, count, exponent) == magnitude)
                break;
            // The nearest text of this many digits falls outside the values
            // that read as x; where the gap to the next double above is twice
            // that below (x a power of two), its neighbour on the other side
            // may still fall inside.
            char other[24];
            bool found = false;
            for (const int step : {1, -1}) {
                std::memcpy(other, digits, static_cast<std::size_t>(count));
                if (StepLastDigit(other, count, step) && ValueOf(other, count, exponent) == magnitude) {
                    std::memcpy(digits, other, static_cast<std::size_t>(count));
                    found = true;
                    break;
                }
            }
            if (found)
                break;
        }
        while (count > 1 && digits[count - 1] == '0')
            --count;
        // e+05, e-07, e+123: the exponent of at least two digits.
        char exponentText[8];
        int exponentLength = 0;
        const int magnitudeOfExponent = exponent < 0 ? -exponent : exponent;
        exponentText[exponentLength++] = 'e';
        exponentText[exponentLength++] = exponent < 0 ? '-' : '+';
        if (magnitudeOfExponent >= 100)
            exponentText[exponentLength++] = static_cast<char>('0' + magnitudeOfExponent / 100);
        exponentText[exponentLength++] = static_cast<char>('0' + magnitudeOfExponent / 10 % 10);
        exponentText[exponentLength++] = static_cast<char>('0' + magnitudeOfExponent % 10);
        const int scientificLength = count + (count > 1 ? 1 : 0) + exponentLength;
        const int fixedLength = exponent >= count - 1 ? exponent + 1 : exponent >= 0 ? count + 1 : count + 1 - exponent;
        if (fixedLength > scientificLength) {
            // d.ddde+07: the digits after the first go one place on.
            std::memcpy(p + 1, digits, 16);
            std::memcpy(p + 17, digits + 16, 8);
            p[0] = digits[0];
            if (count > 1) {
                p[1] = '.';
                p += count + 1;
            } else {
                p += 1;
            }
            std::memcpy(p, exponentText, sizeof exponentText);
            p += exponentLength;
        } else if (exponent >= count - 1 && magnitude >= 0x1p53) {
            // A whole number beyond 2^53, every digit exact.
            p += std::snprintf(p, static_cast<std::size_t>(start + sizeof text - p), "%.0f", magnitude);
        } else if (exponent >= count - 1) {
            // A whole number that a double holds exactly: its digits and (at
            // most five, the exponent form being no shorter) zeros.
            std::memcpy(p, digits, sizeof digits);
            std::memset(p + count, '0', 8);
            p += exponent + 1;
        } else if (exponent >= 0) {
            // The digits after the point (at most 16) move one place on for it.
            std::memcpy(p, digits, sizeof digits);
            char* const point = p + exponent + 1;
            std::memmove(point + 1, point, 16);
            *point = '.';
            p += count + 1;
        } else {
            // 0.000ddd: at most four zeros, the exponent form being no shorter.
            std::memcpy(p, "0.0000", 6);
            p += 1 - exponent;
            std::memcpy(p, digits, sizeof digits);
            p += count;
        }
    }
    const auto length = static_cast<std::size_t>(p - start);
    if (start == first)
        return {p, std::errc()};
    if (static_cast<std::size_t>(last - first) < length)
        return {last, std::errc::value_too_large};
    for (std::size_t i = 0; i < length; ++i)
        first[i] = text[i];
    return {first + length, std::errc()};
}

// std::to_chars(first, last, x, std::chars_format::general, precision):
// C's %.<precision>g.
inline std::to_chars_result GeneralChars(char* first, char* last, double x, int precision)
{
    char text[400];
    const int length = std::snprintf(text, sizeof text, "%.*g", precision, x);
    if (length < 0 || last - first < length)
        return {last, std::errc::value_too_large};
    std::memcpy(first, text, static_cast<std::size_t>(length));
    return {first + length, std::errc()};
}

inline bool StartsWithWord(const char* at, const char* last, const char* word)
{
    for (; *word; ++word, ++at)
        if (at == last || (*at | 0x20) != *word)
            return false;
    return true;
}

// Digits with a point and an exponent, [first, last), read exactly where at
// most 19 digits are significant and the power of ten is at most 10^±19: in
// 128-bit integers, the quotient of a division kept to more than 60 bits
// with the remainder folded into its last bit, so that the one rounding to
// a double is the correct one. False otherwise.
inline bool ShortRead(const char* first, const char* last, double& value)
{
    std::uint64_t significand = 0;
    int significant = 0, decimals = 0;
    bool point = false;
    const char* at = first;
    for (; at != last && *at != 'e' && *at != 'E'; ++at) {
        if (*at == '.') {
            point = true;
            continue;
        }
        if (significant > 0 || *at != '0') {
            if (++significant > 19)
                return false;
            significand = significand * 10 + static_cast<std::uint64_t>(*at - '0');
        }
        decimals += point ? 1 : 0;
    }
    int exponent = 0;
    if (at != last) {
        ++at;
        const bool negative = *at == '-';
        at += *at == '+' || *at == '-' ? 1 : 0;
        for (; at != last; ++at) {
            exponent = exponent * 10 + (*at - '0');
            if (exponent > 400)
                return significand == 0 ? (value = 0, true) : false;
        }
        exponent = negative ? -exponent : exponent;
    }
    exponent -= decimals;
    if (significand == 0) {
        value = 0;
        return true;
    }
    if (exponent < -19 || exponent > 19)
        return false;
#ifdef __SIZEOF_INT128__
    if (exponent >= 0) {
        value = static_cast<double>(static_cast<Wide>(significand) * PowerOfTen(exponent));
        return true;
    }
    const Wide divisor = PowerOfTen(-exponent);
    const int shift = 127 - BitWidth(significand);
    const Wide numerator = static_cast<Wide>(significand) << shift;
    const Wide quotient = numerator / divisor | (numerator % divisor != 0 ? 1 : 0);
    value = std::ldexp(static_cast<double>(quotient), -shift);
    return true;
#else
    if (significant > 15 || exponent < -22)
        return false;
    static constexpr double kPowers[] = {
        1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19};
    const auto whole = static_cast<double>(significand);
    value = exponent >= 0 ? whole * kPowers[exponent] : whole / kPowers[-exponent];
    return true;
#endif
}

// std::from_chars(first, last, x): an optional minus, then digits with at
// most one point (and an exponent where digits follow its E), "inf",
// "infinity" or "nan" with its optional (chars), correctly rounded. A value
// beyond the double range, either way, is no value (result_out_of_range, x
// as it was), as libstdc++ has it: a subnormal is a value, a nonzero number
// that rounds to zero is not.
inline std::from_chars_result DoubleFromChars(const char* first, const char* last, double& x)
{
    const char* at = first;
    const bool negative = at != last && *at == '-';
    at += negative ? 1 : 0;
    const auto isDigit = [](char c) { return c >= '0' && c <= '9'; };
    if (StartsWithWord(at, last, "inf")) {
        at += StartsWithWord(at, last, "infinity") ? 8 : 3;
        x = negative ? -HUGE_VAL : HUGE_VAL;
        return {at, std::errc()};
    }
    if (StartsWithWord(at, last, "nan")) {
        at += 3;
        if (at != last && *at == '(') {
            const char* close = at + 1;
            while (close != last
                && (isDigit(*close) || *close == '_' || (*close >= 'a' && *close <= 'z')
                    || (*close >= 'A' && *close <= 'Z')))
                ++close;
            if (close != last && *close == ')')
                at = close + 1;
        }
        x = negative ? -std::nan("") : std::nan("");
        return {at, std::errc()};
    }
    bool point = false, nonzero = false;
    int digits = 0;
    for (; at != last && (isDigit(*at) || (*at == '.' && !point)); ++at) {
        if (*at == '.') {
            point = true;
            continue;
        }
        ++digits;
        nonzero = nonzero || *at != '0';
    }
    if (digits == 0)
        return {first, std::errc::invalid_argument};
    if (at != last && (*at == 'e' || *at == 'E')) {
        const char* e = at + 1;
        if (e != last && (*e == '+' || *e == '-'))
            ++e;
        if (e != last && isDigit(*e)) {
            while (e != last && isDigit(*e))
                ++e;
            at = e;
        }
    }
    double value = 0;
    if (!ShortRead(first + (negative ? 1 : 0), at, value)) {
        const std::string text(first, at);
        value = std::strtod(text.c_str(), nullptr);
    } else if (negative) {
        value = -value;
    }
    if (std::isinf(value) || (value == 0 && nonzero))
        return {at, std::errc::result_out_of_range};
    x = value;
    return {at, std::errc()};
}

} // namespace charconv_fallback

// The shortest text is ours wherever 128-bit integers are: the same text as
// the C++ library's (the tests hold it to libstdc++'s), a tenth faster, and
// the command line writes every figure of the analysis with it.
#ifdef __SIZEOF_INT128__
using charconv_fallback::ShortestChars;
#elif defined(__cpp_lib_to_chars)
inline std::to_chars_result ShortestChars(char* first, char* last, double x) { return std::to_chars(first, last, x); }
#else
using charconv_fallback::ShortestChars;
#endif

#if defined(__cpp_lib_to_chars)
inline std::to_chars_result GeneralChars(char* first, char* last, double x, int precision)
{
    return std::to_chars(first, last, x, std::chars_format::general, precision);
}
inline std::from_chars_result DoubleFromChars(const char* first, const char* last, double& x)
{
    return std::from_chars(first, last, x);
}
#else
using charconv_fallback::DoubleFromChars;
using charconv_fallback::GeneralChars;
#endif

} // namespace coil

#include "design/text/charconv_fallback.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <random>
#include <string>

// The double conversions the number texts and the JSON go through: the texts
// and values libstdc++ gives, pinned here, and the written-out forms (what a
// C++ library without them uses, the WebAssembly build's) held against
// libstdc++'s own for hundreds of thousands of values where it has them.
namespace coil {
namespace {

// A double's bits and back (libc++ 14, the WebAssembly build's, has no
// std::bit_cast).
std::uint64_t Bits(double x)
{
    std::uint64_t bits;
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

double FromBits(std::uint64_t bits)
{
    double x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

std::string Shortest(double x)
{
    char buffer[64];
    const auto result = ShortestChars(buffer, buffer + sizeof buffer, x);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : "(error)";
}

struct ShortestCase {
    double value;
    const char* text;
};

class ShortestTest : public testing::TestWithParam<ShortestCase> { };

TEST_P(ShortestTest, WritesTheFewestDigitsThatReadBack) { EXPECT_EQ(Shortest(GetParam().value), GetParam().text); }

INSTANTIATE_TEST_SUITE_P(Values, ShortestTest,
    testing::Values(ShortestCase {0.0, "0"}, ShortestCase {-0.0, "-0"}, ShortestCase {10, "10"},
        ShortestCase {0.3, "0.3"}, ShortestCase {-2.5, "-2.5"}, ShortestCase {10000, "10000"},
        ShortestCase {100000, "1e+05"}, ShortestCase {0.001, "0.001"}, ShortestCase {0.0001, "1e-04"},
        ShortestCase {1e-05, "1e-05"}, ShortestCase {1e16, "1e+16"}, ShortestCase {1e21, "1e+21"},
        ShortestCase {1e23, "1e+23"}, ShortestCase {5e-324, "5e-324"},
        ShortestCase {1.7976931348623157e308, "1.7976931348623157e+308"},
        ShortestCase {184.16236013105453, "184.16236013105453"}, ShortestCase {9007199254740992.0, "9007199254740992"},
        ShortestCase {1.2345678901234567e19, "12345678901234567168"}, // whole: every exact digit
        ShortestCase {0x1p68, "295147905179352825856"}, ShortestCase {1.2345678901234568e17, "123456789012345680"},
        ShortestCase {4.35e18, "4.35e+18"}, ShortestCase {0x1p-1022, "2.2250738585072014e-308"},
        ShortestCase {std::numeric_limits<double>::infinity(), "inf"},
        ShortestCase {-std::numeric_limits<double>::infinity(), "-inf"}));

struct ReadCase {
    const char* text;
    std::errc ec;
    std::size_t used;
    double value; // where ec is no error
};

class ReadTest : public testing::TestWithParam<ReadCase> { };

TEST_P(ReadTest, ReadsAsLibstdcxxDoes)
{
    const ReadCase& c = GetParam();
    double x = -7;
    const auto result = DoubleFromChars(c.text, c.text + std::strlen(c.text), x);
    EXPECT_EQ(result.ec, c.ec) << c.text;
    EXPECT_EQ(static_cast<std::size_t>(result.ptr - c.text), c.used) << c.text;
    if (c.ec == std::errc())
        EXPECT_EQ(Bits(x), Bits(c.value)) << c.text;
    else
        EXPECT_EQ(x, -7) << c.text << " leaves the value as it was";
}

constexpr auto kOutOfRange = std::errc::result_out_of_range;
INSTANTIATE_TEST_SUITE_P(Texts, ReadTest,
    testing::Values(ReadCase {"1e-310", std::errc(), 6, 1e-310}, ReadCase {"1e-400", kOutOfRange, 6, 0},
        ReadCase {"2e-324", kOutOfRange, 6, 0}, ReadCase {"3e-324", std::errc(), 6, 5e-324},
        ReadCase {"2.4703282292062328e-324", std::errc(), 23, 5e-324},
        ReadCase {"2.4703282292062327e-324", kOutOfRange, 23, 0}, ReadCase {"1e309", kOutOfRange, 5, 0},
        ReadCase {"1.7976931348623158e308", std::errc(), 22, 1.7976931348623157e308},
        ReadCase {"1.7976931348623159e308", kOutOfRange, 22, 0}, ReadCase {"0e-999999", std::errc(), 9, 0},
        ReadCase {"0.0000e999", std::errc(), 10, 0}, ReadCase {"inf", std::errc(), 3, HUGE_VAL},
        ReadCase {"-Infinity", std::errc(), 9, -HUGE_VAL}, ReadCase {"+1", std::errc::invalid_argument, 0, 0},
        ReadCase {".5", std::errc(), 2, 0.5}, ReadCase {"5.", std::errc(), 2, 5}, ReadCase {"1e", std::errc(), 1, 1},
        ReadCase {"1e+", std::errc(), 1, 1}, ReadCase {"-0", std::errc(), 2, -0.0},
        ReadCase {"2.2250738585072011e-308", std::errc(), 23, 2.2250738585072009e-308},
        ReadCase {"0.1x", std::errc(), 3, 0.1}, ReadCase {"0x10", std::errc(), 1, 0},
        ReadCase {".", std::errc::invalid_argument, 0, 0}, ReadCase {"", std::errc::invalid_argument, 0, 0},
        ReadCase {"9007199254740993", std::errc(), 16, 9007199254740992.0},
        ReadCase {"26.070352183064", std::errc(), 15, 26.070352183064}));

TEST(GeneralTest, WritesAsPercentG)
{
    const double values[] = {0, -0.0, 1, 0.1, 1234.5678, 1e-7, 6.02214076e23, -3.491e-05, 1e300, 5e-324};
    for (const double x : values) {
        for (const int precision : {4, 7, 15, 17}) {
            char buffer[64], printed[64];
            const auto result = GeneralChars(buffer, buffer + sizeof buffer, x, precision);
            std::snprintf(printed, sizeof printed, "%.*g", precision, x);
            EXPECT_EQ(std::string(buffer, result.ptr), printed) << x << " to " << precision << " digits";
        }
    }
}

// A text must read back as the value it was written for, and no shorter text
// may: the written-out form on its own, wherever it runs.
TEST(ShortestTest, RoundTripsWithNoShorterText)
{
    std::mt19937_64 random(20261213);
    for (int i = 0; i < 20000; ++i) {
        const double x = FromBits(random());
        if (!std::isfinite(x))
            continue;
        char buffer[400];
        const auto result = charconv_fallback::ShortestChars(buffer, buffer + sizeof buffer, x);
        ASSERT_EQ(result.ec, std::errc());
        const std::string text(buffer, result.ptr);
        EXPECT_EQ(std::strtod(text.c_str(), nullptr), x) << text;
        char digits[24];
        int exponent = 0;
        std::size_t significant = 0;
        for (const char c : text.substr(0, text.find('e')))
            significant += c >= '0' && c <= '9' ? 1 : 0;
        if (significant > 1 && text.find('e') != std::string::npos) {
            const int fewer = charconv_fallback::ScientificDigits(
                std::fabs(x), static_cast<int>(significant) - 1, digits, exponent);
            EXPECT_NE(charconv_fallback::ValueOf(digits, fewer, exponent), std::fabs(x))
                << text << " has a shorter text";
        }
    }
}

// A buffer too small for the text is refused whole, and nothing is written
// past its end; one just large enough takes it.
TEST(ShortestTest, KeepsWithinTheBuffer)
{
    for (const double x : {-1.7976931348623157e308, 123456789012345683968.0, -2.2250738585072014e-308,
             4.9406564584124654e-324, 0.1, -7.0, 1e22}) {
        char whole[400];
        const auto full = ShortestChars(whole, whole + sizeof whole, x);
        ASSERT_EQ(full.ec, std::errc());
        const std::string text(whole, full.ptr);
        // Past kShortestRoom the text is written in place.
        for (std::size_t room = 0; room <= 56; ++room) {
            char buffer[64];
            std::memset(buffer, '#', sizeof buffer);
            const auto result = ShortestChars(buffer, buffer + room, x);
            if (room < text.size()) {
                EXPECT_EQ(result.ec, std::errc::value_too_large) << text << " in " << room;
                EXPECT_EQ(result.ptr, buffer + room);
            } else {
                EXPECT_EQ(std::string(buffer, result.ptr), text) << " in " << room;
            }
            for (std::size_t i = room; i < sizeof buffer; ++i)
                ASSERT_EQ(buffer[i], '#') << text << " in " << room << " wrote at " << i;
        }
    }
}

#if defined(__cpp_lib_to_chars)
// Every kind of double: random bit patterns, short decimals, powers of two
// (where the gaps to either neighbour differ), whole numbers past 2^53, and
// the texts read back.
TEST(FallbackTest, WritesAndReadsAsTheLibraryDoes)
{
    std::mt19937_64 random(1213);
    std::uniform_int_distribution<int> exponents(-30, 30);
    std::uniform_int_distribution<int> wholeDigits(1, 999999);
    const auto check = [](double x) {
        char ours[400], theirs[400];
        const auto a = charconv_fallback::ShortestChars(ours, ours + sizeof ours, x);
        const auto b = std::to_chars(theirs, theirs + sizeof theirs, x);
        ASSERT_EQ(std::string(ours, a.ptr), std::string(theirs, b.ptr)) << std::hexfloat << x;
        for (const int precision : {4, 7, 15}) {
            const auto c = charconv_fallback::GeneralChars(ours, ours + sizeof ours, x, precision);
            const auto d = std::to_chars(theirs, theirs + sizeof theirs, x, std::chars_format::general, precision);
            ASSERT_EQ(std::string(ours, c.ptr), std::string(theirs, d.ptr)) << std::hexfloat << x;
        }
        const std::string text(theirs, b.ptr);
        double mine = -1, library = -1;
        const auto e = charconv_fallback::DoubleFromChars(text.data(), text.data() + text.size(), mine);
        const auto f = std::from_chars(text.data(), text.data() + text.size(), library);
        ASSERT_EQ(e.ec, f.ec) << text;
        ASSERT_EQ(e.ptr, f.ptr) << text;
        if (!std::isnan(library)) {
            ASSERT_EQ(Bits(mine), Bits(library)) << text;
        }
    };
    for (int i = 0; i < 100000; ++i)
        check(FromBits(random()));
    for (int i = 0; i < 100000; ++i)
        check(wholeDigits(random) * std::pow(10.0, exponents(random)));
    for (int e = -1074; e <= 1023; ++e) {
        check(std::ldexp(1.0, e));
        check(std::nextafter(std::ldexp(1.0, e), 0.0));
        check(std::nextafter(std::ldexp(1.0, e), HUGE_VAL));
    }
    for (std::uint64_t n = (std::uint64_t {1} << 53) - 100; n < (std::uint64_t {1} << 53) + 100; ++n)
        check(static_cast<double>(n));
    for (int i = 0; i < 20000; ++i)
        check(static_cast<double>(random() >> (random() % 12)));
}

// Texts of every shape a JSON number or a field can hold, read both ways.
TEST(FallbackTest, ReadsTextsAsTheLibraryDoes)
{
    std::mt19937_64 random(5);
    const std::string alphabet = "0123456789.eE+-";
    for (int i = 0; i < 200000; ++i) {
        std::string text;
        const std::size_t length = 1 + random() % 24;
        for (std::size_t j = 0; j < length; ++j)
            text += alphabet[random() % (j < 2 ? 11 : alphabet.size())];
        if (random() % 4 == 0)
            text += "e" + std::to_string(static_cast<int>(random() % 700) - 350);
        double mine = -1, library = -1;
        const auto a = charconv_fallback::DoubleFromChars(text.data(), text.data() + text.size(), mine);
        const auto b = std::from_chars(text.data(), text.data() + text.size(), library);
        ASSERT_EQ(a.ec, b.ec) << text;
        ASSERT_EQ(a.ptr, b.ptr) << text;
        ASSERT_EQ(Bits(mine), Bits(library)) << text;
    }
    // Long digits with a point somewhere and a short exponent: the exact
    // reading in 128 bits and its nearest ties.
    for (int i = 0; i < 200000; ++i) {
        std::string text = std::to_string(random() % 10) + std::to_string(random());
        text.resize(1 + random() % 19);
        text.insert(random() % text.size(), ".");
        if (random() % 2)
            text += "e" + std::to_string(static_cast<int>(random() % 40) - 20);
        if (i % 3 == 0) {
            // Halfway between two doubles, as 17 digits and a 5 write it.
            char half[40];
            const double x = FromBits(random() % 0x7FE0000000000000);
            std::snprintf(half, sizeof half, "%.17e", x);
            text = half;
            text.insert(text.find('e'), "5");
        }
        double mine = -1, library = -1;
        const auto a = charconv_fallback::DoubleFromChars(text.data(), text.data() + text.size(), mine);
        const auto b = std::from_chars(text.data(), text.data() + text.size(), library);
        ASSERT_EQ(a.ec, b.ec) << text;
        ASSERT_EQ(a.ptr, b.ptr) << text;
        ASSERT_EQ(Bits(mine), Bits(library)) << text;
    }
}
#endif

} // namespace
} // namespace coil

namespace coil {
namespace {

// The digits of a whole number at a fixed count, as printf writes them with
// leading zeros: every count at the edges of each power of ten, where a
// fixed-point fraction one unit short would give ...99 for ...00, and
// random values between (tools/check_fixed_digits.cpp tries them all).
TEST(FixedDigitsTest, EveryCountAtItsEdges)
{
    std::mt19937_64 random(20261214);
    const auto check = [](std::uint64_t n, int count) {
        char ours[24] = {}, printed[24];
        WriteFixedDigits(n, count, ours);
        std::snprintf(printed, sizeof printed, "%0*llu", count, static_cast<unsigned long long>(n));
        ASSERT_EQ(std::string(ours, static_cast<std::size_t>(count)), printed) << n << " in " << count;
    };
    std::uint64_t limit = 1;
    for (int count = 1; count <= 17; ++count) {
        limit *= 10;
        for (std::uint64_t power = 1; power < limit; power *= 10)
            for (std::uint64_t k = 1; k < 10; ++k)
                for (const std::uint64_t n : {k * power - 1, k * power, k * power + 1})
                    if (n < limit)
                        check(n, count);
        check(limit - 1, count);
        for (int i = 0; i < 20000; ++i)
            check(random() % limit, count);
    }
}

} // namespace
} // namespace coil

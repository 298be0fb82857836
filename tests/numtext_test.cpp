#include "design/text/numtext.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace coil {
namespace {

struct ParseCase {
    const char* text;
    double lenient;
    bool strictOk;
};

class ParseTest : public testing::TestWithParam<ParseCase> { };

TEST_P(ParseTest, ReadsAsTheNumberRulesSay)
{
    const ParseCase& c = GetParam();
    EXPECT_EQ(ParseLenient(c.text), c.lenient) << '"' << c.text << '"';
    const auto strict = ParseStrict(c.text);
    EXPECT_EQ(strict.has_value(), c.strictOk) << '"' << c.text << '"';
    if (strict) {
        EXPECT_EQ(*strict, c.lenient) << '"' << c.text << '"';
    }
}

INSTANTIATE_TEST_SUITE_P(Texts, ParseTest,
    testing::Values(ParseCase {"", 0, false}, ParseCase {"点击输入漆包线外径", 0, false}, ParseCase {"abc", 0, false},
        ParseCase {"12cm", 12, false}, ParseCase {"1E2", 100, true}, ParseCase {"1e2", 100, true},
        ParseCase {"  42  ", 42, true}, ParseCase {"-3.5", -3.5, true}, ParseCase {"+7", 7, true},
        ParseCase {".5", 0.5, true}, ParseCase {"5.", 5, true}, ParseCase {"1.2.3", 1.2, false},
        ParseCase {"1E", 1, false}, ParseCase {"1E+", 1, false}, ParseCase {"2E-3x", 0.002, false},
        ParseCase {"-", 0, false}, ParseCase {".", 0, false}, ParseCase {"- 5", 0, false},
        ParseCase {"1 000", 1, false}, ParseCase {"25.5uH", 25.5, false}, ParseCase {"\t9\t", 9, true},
        ParseCase {"1E-400", 0, true}, ParseCase {"-0", 0, true},
        // What a Chinese input method types reads as its ASCII form.
        ParseCase {"１２．５", 12.5, true}, ParseCase {"－３", -3, true},
        ParseCase {"\xE3\x80\x80"
                   "7",
            7, true},
        ParseCase {"１Ｅ２", 100, true}));

TEST(ParseTest, BeyondTheDoubleRangeIsAnInfinity)
{
    EXPECT_EQ(ParseLenient("1E400"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(ParseLenient("-1E400"), -std::numeric_limits<double>::infinity());
    EXPECT_EQ(ParseLenient("0.000001E310"), 1E304);
    EXPECT_EQ(ParseLenient("100000E-330"), 0.0);
    ASSERT_TRUE(ParseStrict("1E400"));
    EXPECT_TRUE(std::isinf(*ParseStrict("1E400")));
    EXPECT_EQ(ParseLenient("1E99999999999999999999"), std::numeric_limits<double>::infinity());
}

struct FormatCase {
    double value;
    const char* single;
    const char* dbl;
    const char* sign;
};

class FormatTest : public testing::TestWithParam<FormatCase> { };

TEST_P(FormatTest, WritesTheDigitsAndForm)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(FormatSingle(c.value), c.single);
    EXPECT_EQ(FormatDouble(c.value), c.dbl);
    EXPECT_EQ(FormatSigned(c.value), c.sign);
}

INSTANTIATE_TEST_SUITE_P(Values, FormatTest,
    testing::Values(FormatCase {1.0 / 3, "0.3333333", "0.333333333333333", " .333333333333333"},
        FormatCase {2.54, "2.54", "2.54", " 2.54"}, FormatCase {-1, "-1", "-1", "-1"},
        FormatCase {0.5, "0.5", "0.5", " .5"}, FormatCase {-0.5, "-0.5", "-0.5", "-.5"}, FormatCase {0, "0", "0", " 0"},
        FormatCase {-0.0, "0", "0", " 0"}, FormatCase {2, "2", "2", " 2"},
        FormatCase {12345678, "1.234568E+07", "12345678", " 12345678"}, FormatCase {1E-05, "1E-05", "1E-05", " 1E-05"},
        FormatCase {0.0001, "0.0001", "0.0001", " .0001"}, FormatCase {1E15, "1E+15", "1E+15", " 1E+15"},
        FormatCase {123456789012345, "1.234568E+14", "123456789012345", " 123456789012345"},
        FormatCase {28647.8227654699, "28647.82", "28647.8227654699", " 28647.8227654699"}));

TEST(FormatTest, FloorIntRoundsDown)
{
    EXPECT_EQ(FormatDouble(FloorInt(2.9)), "2");
    EXPECT_EQ(FormatDouble(FloorInt(-0.5)), "-1");
}

TEST(FormatTest, StoreSingleRefusesWhatASingleCannotHold)
{
    EXPECT_EQ(StoreSingle(0.1), 0.1f);
    EXPECT_FALSE(StoreSingle(1E39));
    constexpr double kMax = std::numeric_limits<float>::max();
    EXPECT_EQ(StoreSingle(kMax + 0x1p102), std::numeric_limits<float>::max());
    EXPECT_FALSE(StoreSingle(kMax + 0x1p103));
    EXPECT_FALSE(StoreSingle(-std::numeric_limits<double>::infinity()));
    EXPECT_FALSE(StoreSingle(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(StoreSingle(1E-50), 0.0f); // underflow is no fault
}

// Every text the formatters write reads back, exponent form included, to the
// value rounded to 7 or 15 significant digits.
TEST(FormatTest, FiguresAreRoundedForReading)
{
    struct Row {
        double value;
        const char* reading;
    };
    for (const Row& row : {Row {1567.398193359375, "1567"}, Row {492.4126649507726, "492.4"},
             Row {7.637476746197219, "7.637"}, Row {14142.135623730952, "14142"}, Row {35.0000002670288, "35"},
             Row {0.5, "0.5"}, Row {-4, "-4"}, Row {2.86478227654699, "2.865"}, Row {0, "0"}, Row {999.96, "1000"},
             Row {0.0012345, "0.001235"}, Row {-0.0001, "-0.0001"}, Row {1e20, "1e+20"}, Row {-0.00004, "-4e-05"},
             Row {100.04, "100"}, Row {0.05, "0.05"}, Row {-0.0, "0"},
             // Next to a power of ten, where the count of decimals changes.
             Row {0.0010000000000000002, "0.001"}, Row {0.09999999999999999, "0.1"}, Row {9.999999999999998, "10"},
             Row {99.99999999999999, "100"}, Row {999.9999999999999, "1000"}, Row {999.94, "999.9"}, Row {9.9995, "10"},
             Row {-0.0099995, "-0.01"}})
        EXPECT_EQ(ReadingOf(row.value), row.reading) << row.value;
    EXPECT_EQ(ReadingOf(0.00349066666666666, "uH"), "0.003491 uH");
}

TEST(RoundTripTest, EveryWrittenTextReadsBack)
{
    std::mt19937_64 random(20261212);
    std::uniform_int_distribution<std::uint64_t> bits;
    int checked = 0;
    for (int i = 0; i < 200000; ++i) {
        double x;
        const std::uint64_t b = bits(random);
        std::memcpy(&x, &b, sizeof x);
        if (!std::isfinite(x))
            continue;
        // Half the values spread over every exponent, half over everyday sizes.
        if (i % 2)
            x = std::ldexp(std::fmod(std::abs(x), 1.0) + 0.5, static_cast<int>(b % 160) - 80) * ((b >> 7) & 1 ? -1 : 1);
        const std::string single = FormatSingle(x);
        const std::string dbl = FormatDouble(x);
        // The very digits and form of C's %G.
        char printed[40];
        std::snprintf(printed, sizeof printed, "%.15G", x);
        EXPECT_EQ(dbl, x == 0 ? "0" : printed);
        if (std::isfinite(static_cast<float>(x))) {
            std::snprintf(printed, sizeof printed, "%.7G", static_cast<double>(static_cast<float>(x)));
            EXPECT_EQ(single, static_cast<float>(x) == 0 ? "0" : printed);
        }
        // The signed text: a blank for a sign, no zero before the point.
        const std::string sign = FormatSigned(x);
        std::string unsigned15 = FormatDouble(std::fabs(x));
        if (unsigned15.rfind("0.", 0) == 0)
            unsigned15.erase(0, 1);
        EXPECT_EQ(sign, (x < 0 ? "-" : " ") + unsigned15);
        ASSERT_TRUE(ParseStrict(dbl)) << dbl;
        ASSERT_TRUE(ParseStrict(sign)) << sign;
        EXPECT_EQ(ParseLenient(dbl), std::strtod(dbl.c_str(), nullptr)) << dbl;
        char expected[40];
        std::snprintf(expected, sizeof expected, "%.14e", x);
        EXPECT_EQ(ParseLenient(dbl), x == 0 ? 0 : std::strtod(expected, nullptr)) << dbl;
        EXPECT_EQ(ParseLenient(sign), ParseLenient(dbl)) << sign;
        if (std::isfinite(static_cast<float>(x))) {
            ASSERT_TRUE(ParseStrict(single)) << single;
            std::snprintf(expected, sizeof expected, "%.6e", static_cast<double>(static_cast<float>(x)));
            EXPECT_EQ(ParseLenient(single), std::strtod(expected, nullptr)) << single;
            // A single written and read back and stored again is the same single.
            if (static_cast<float>(x) != 0) {
                EXPECT_EQ(FormatSingle(ParseLenient(single)), single);
            }
        }
        ++checked;
    }
    EXPECT_GT(checked, 150000);
}

// The digits as C writes them wherever the calculations' values lie, ties
// in the last digit included (C rounds the exact value, half to even).
TEST(RoundTripTest, EveryDigitAsCWritesIt)
{
    std::mt19937_64 random(20261213);
    std::uniform_real_distribution<double> decade(-14, 40);
    std::uniform_real_distribution<double> mantissa(1, 10);
    char printed[40];
    const auto check = [&](double x) {
        std::snprintf(printed, sizeof printed, "%.15G", x);
        ASSERT_EQ(FormatDouble(x), printed) << std::hexfloat << x;
        const float single = static_cast<float>(x);
        if (std::isfinite(single) && single != 0) {
            std::snprintf(printed, sizeof printed, "%.7G", static_cast<double>(single));
            ASSERT_EQ(FormatSingle(x), printed) << std::hexfloat << x;
        }
    };
    for (int i = 0; i < 300000; ++i) {
        const double x = mantissa(random) * std::pow(10.0, std::floor(decade(random)));
        check(x);
        check(-x);
        // Next to a value of 15 digits: the rounding is decided by the last bits.
        check(std::nextafter(std::stod(FormatDouble(x)), 0.0));
    }
    // Exact ties at the sixteenth and the eighth digit, and ten to every power.
    for (const double x : {100000000000000.5, 100000000000001.5, 1000000000000000.5, 2.5e-1, 12345678.5, 1234567.5,
             9999999999999995.0, 999999.95, 0.000125, 1e15, 1e-5, 1e21, 1e22, 1e23})
        check(x);
}

// A value written and read back in one go is what reading its text gives.
TEST(RoundTripTest, WrittenAndReadBackInOneGo)
{
    std::mt19937_64 random(31);
    std::uniform_int_distribution<std::uint64_t> bits;
    std::uniform_real_distribution<double> decade(-40, 40);
    std::string text;
    for (int i = 0; i < 200000; ++i) {
        double x;
        if (i % 2) {
            const std::uint64_t b = bits(random);
            std::memcpy(&x, &b, sizeof x);
        } else {
            x = (1 + decade(random) / 41) * std::pow(10.0, std::floor(decade(random)));
        }
        const double read = WriteDouble(text, x);
        ASSERT_EQ(text, FormatDouble(x));
        const double expected = ParseLenient(FormatDouble(x));
        ASSERT_TRUE(read == expected || (std::isnan(read) && std::isnan(expected))) << text;
        ASSERT_EQ(std::signbit(read), std::signbit(expected)) << text;
        ASSERT_EQ(ThroughText(x), read);
        const double single = WriteSingle(text, x);
        ASSERT_EQ(text, FormatSingle(x));
        ASSERT_EQ(single, ParseLenient(FormatSingle(x))) << text;
        ASSERT_EQ(ThroughSingleText(x), single);
    }
}

// Texts of numbers read as C reads them, whatever their digits, point and
// exponent: the short ones on the quick way, the others the long way.
TEST(RoundTripTest, TextsReadAsCReadsThem)
{
    std::mt19937_64 random(1213);
    const auto digit = [&random] { return static_cast<char>('0' + random() % 10); };
    for (int i = 0; i < 300000; ++i) {
        std::string text = random() % 4 == 0 ? "-" : "";
        const int before = static_cast<int>(random() % 10);
        const int after = static_cast<int>(random() % 12);
        for (int k = 0; k < before; ++k)
            text += digit();
        if (after > 0 || before == 0) {
            text += '.';
            for (int k = 0; k < std::max(after, 1); ++k)
                text += digit();
        }
        if (random() % 3 == 0)
            text += "E" + std::to_string(static_cast<int>(random() % 70) - 35);
        const double expected = std::strtod(text.c_str(), nullptr);
        ASSERT_EQ(ParseLenient(text), expected) << text;
        ASSERT_EQ(std::signbit(ParseLenient(text)), std::signbit(expected)) << text;
    }
}

// Values that people and the calculations write: few digits, any exponent.
TEST(RoundTripTest, ShortNumbersKeepTheDigitsOfPercentG)
{
    std::mt19937_64 random(1212);
    for (int i = 0; i < 200000; ++i) {
        const int digits = 1 + static_cast<int>(random() % 17);
        std::string text = (random() % 2) ? "-" : "";
        for (int d = 0; d < digits; ++d)
            text += static_cast<char>('0' + random() % 10);
        text += 'E';
        text += std::to_string(static_cast<int>(random() % 60) - 30);
        const double x = std::strtod(text.c_str(), nullptr);
        char printed[40];
        std::snprintf(printed, sizeof printed, "%.15G", x);
        ASSERT_EQ(FormatDouble(x), x == 0 ? "0" : printed) << text;
    }
}

} // namespace
} // namespace coil

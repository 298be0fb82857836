#pragma once

#include <cmath>
#include <cstddef>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

// Numbers travel between the steps as field texts; these conversions fix how a
// value written by one step reads in the next.
namespace coil {

// Skips blanks, reads the longest leading number and ignores the rest; 0 when
// no number leads. A magnitude beyond the double range reads as an infinity,
// which the calculations refuse with a message.
double ParseLenient(std::string_view text);

// The whole text, apart from blanks at either end, must be a number.
std::optional<double> ParseStrict(std::string_view text);

// 7 significant digits of the value rounded to single precision.
std::string FormatSingle(double x);
// 15 significant digits.
std::string FormatDouble(double x);
// A blank before a value that is not negative, no zero before the point.
std::string FormatSigned(double x);

// The text of FormatDouble (FormatSingle) written into `text`, which keeps its
// storage, and the value that text reads back as (what ParseLenient, and
// ParseStrict where it reads it, give for it), without reading it again.
double WriteDouble(std::string& text, double x);
double WriteSingle(std::string& text, double x);
// The value of x's text of 15 (7) digits: ParseLenient(FormatDouble(x)).
double ThroughText(double x);
double ThroughSingleText(double x);

// The room a number's text is written into: the longest text (24 bytes) and
// the whole words the writers move its digits in.
inline constexpr std::size_t kNumberTextRoom = 48;

// FormatSigned's text at `out`, which holds kNumberTextRoom bytes; its end.
char* WriteSigned(double x, char* out);

// The same texts appended to `out`, which keeps its storage from text to text.
void AppendSingle(std::string& out, double x);
void AppendDouble(std::string& out, double x);
void AppendSigned(std::string& out, double x);

double FloorInt(double x);

// A figure rounded for reading, as the program's own explanations and the
// printed sheet give it: four significant digits, whole numbers from a
// thousand up, no trailing zeros ("1567", "492.4", "7.638", "0.003491",
// "14142"); far from everyday sizes the exponent form ("3.491e-05").
std::string ReadingOf(double value);
// The reading, a blank and the unit: "26.07 uH".
std::string ReadingOf(double value, std::string_view unit);

// Rounds to single precision as a store into a single variable does; empty
// when the value does not fit (or was no number to begin with). Inline: the
// spiral's search stores every gap it tries.
inline std::optional<float> StoreSingle(double x)
{
    // Half an ulp above the largest single rounds up to infinity; anything at
    // or beyond it does not fit (and converting it would be undefined).
    constexpr double kBeyondSingle = static_cast<double>(std::numeric_limits<float>::max()) + 0x1p103;
    if (!(std::fabs(x) < kBeyondSingle))
        return std::nullopt;
    return static_cast<float>(x);
}

} // namespace coil

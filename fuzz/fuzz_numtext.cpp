// Any bytes as a field text: the lenient reading never fails, the strict one
// fails exactly where the text is no number, and every number the formatters
// write reads back to the value rounded to 7 or 15 significant digits.
#include "design/text/numtext.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

namespace {

void Check(bool condition, const char* what)
{
    if (!condition) {
        std::fprintf(stderr, "property broken: %s\n", what);
        std::abort();
    }
}

// The number grammar, written out once more independently of the reader:
// blanks, sign, digits with at most one point (at least one digit), an
// optional exponent with digits, blanks. Full-width forms count as ASCII.
bool IsNumberText(std::string_view text)
{
    std::string s;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == 0xEF && i + 2 < text.size()) {
            const auto b1 = static_cast<unsigned char>(text[i + 1]);
            const auto b2 = static_cast<unsigned char>(text[i + 2]);
            const char* forms = "0123456789.+-Ee";
            char ascii = 0;
            if (b1 == 0xBC && b2 >= 0x81 && b2 <= 0xBF)
                ascii = static_cast<char>(b2 - 0x60);
            else if (b1 == 0xBD && b2 >= 0x80 && b2 <= 0x9E)
                ascii = static_cast<char>(b2 - 0x20);
            if (ascii && std::strchr(forms, ascii)) {
                s += ascii;
                i += 2;
                continue;
            }
        }
        if (c == 0xE3 && i + 2 < text.size() && static_cast<unsigned char>(text[i + 1]) == 0x80
            && static_cast<unsigned char>(text[i + 2]) == 0x80) {
            s += ' ';
            i += 2;
            continue;
        }
        s += static_cast<char>(c);
    }
    std::size_t i = 0;
    auto blanks = [&] {
        while (i < s.size() && (s[i] == ' ' || s[i] == '\t'))
            ++i;
    };
    auto digits = [&] {
        std::size_t n = 0;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9')
            ++i, ++n;
        return n;
    };
    blanks();
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    std::size_t count = digits();
    if (i < s.size() && s[i] == '.') {
        ++i;
        count += digits();
    }
    if (count == 0)
        return false;
    if (i < s.size() && (s[i] == 'E' || s[i] == 'e')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-'))
            ++i;
        if (digits() == 0)
            return false;
    }
    blanks();
    return i == s.size();
}

double Rounded(double x, int digits)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.*e", digits - 1, x);
    return std::strtod(buffer, nullptr);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const double lenient = coil::ParseLenient(text);
    Check(!std::isnan(lenient), "ParseLenient gives a number");
    const auto strict = coil::ParseStrict(text);
    Check(strict.has_value() == IsNumberText(text), "ParseStrict fails exactly where the text is no number");
    if (strict)
        Check(*strict == lenient || (std::isnan(*strict) && std::isnan(lenient)), "both readings agree on a number");

    // The same bytes as a double: what the formatters write reads back.
    if (size >= sizeof(double)) {
        double x;
        std::memcpy(&x, data, sizeof x);
        if (std::isfinite(x)) {
            const std::string dbl = coil::FormatDouble(x);
            char printed[40];
            std::snprintf(printed, sizeof printed, "%.15G", x);
            Check(dbl == (x == 0 ? "0" : printed), "FormatDouble writes the digits of %.15G");
            Check(coil::ParseLenient(dbl) == (x == 0 ? 0 : Rounded(x, 15)), "FormatDouble reads back");
            Check(coil::ParseStrict(dbl).has_value(), "FormatDouble writes a number");
            const std::string sign = coil::FormatSigned(x);
            Check(coil::ParseLenient(sign) == coil::ParseLenient(dbl), "FormatSigned reads back");
            Check(coil::ParseStrict(sign).has_value(), "FormatSigned writes a number");
            if (const auto single = coil::StoreSingle(x)) {
                const std::string s = coil::FormatSingle(x);
                Check(coil::ParseLenient(s) == (*single == 0 ? 0 : Rounded(*single, 7)), "FormatSingle reads back");
                Check(coil::ParseStrict(s).has_value(), "FormatSingle writes a number");
            }
        }
    }
    return 0;
}

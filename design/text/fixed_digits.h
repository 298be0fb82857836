#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

// The digits of a whole number at a fixed count, two at a time from a table:
// the number texts' and the shortest text's last step.
namespace coil {

inline constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                      "8081828384858687888990919293949596979899";

// The `count` digits of n (at most 9 of them), leading zeros included, at
// out.
inline void WriteFixedDigits(std::uint32_t n, int count, char* out)
{
    for (int i = count; i >= 2; i -= 2) {
        const std::uint32_t pair = (n % 100) * 2;
        n /= 100;
        out[i - 2] = kDigitPairs[pair];
        out[i - 1] = kDigitPairs[pair + 1];
    }
    if (count % 2)
        out[0] = static_cast<char>('0' + n % 10);
}

// The `count` digits of n (at most 17 of them), leading zeros included: two
// halves of 32-bit arithmetic.
inline void WriteFixedDigits(std::uint64_t n, int count, char* out)
{
    if (count <= 8) {
        WriteFixedDigits(static_cast<std::uint32_t>(n), count, out);
        return;
    }
    WriteFixedDigits(static_cast<std::uint32_t>(n / 100000000), count - 8, out);
    WriteFixedDigits(static_cast<std::uint32_t>(n % 100000000), 8, out + count - 8);
}

// The number of decimal digits of n > 0, from its count of bits
// (log10 2 ≈ 1233/4096), one off at most and then settled.
inline int DigitCount(std::uint64_t n)
{
    static constexpr auto kPowers = [] {
        std::array<std::uint64_t, 20> powers {};
        std::uint64_t power = 1;
        for (std::uint64_t& p : powers) {
            p = power;
            power *= 10;
        }
        return powers;
    }();
    const int guess = (64 - __builtin_clzll(n)) * 1233 >> 12;
    return guess + (n >= kPowers[static_cast<std::size_t>(guess)] ? 1 : 0);
}

} // namespace coil

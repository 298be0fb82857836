#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>

// The digits of a whole number at a fixed count, two at a time from a table:
// the number texts' and the shortest text's last step.
namespace coil {

inline constexpr char kDigitPairs[] = "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
                                      "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
                                      "8081828384858687888990919293949596979899";

// n < 10^count (count at most 9) over 10^p, p the even one of count − 1 and
// count − 2, in fixed point with 32 bits after the point: the first digit or
// pair above the point, and each multiplication of what is below by 100
// bringing up the next pair. The multiplier is 2^(32+s)/10^p rounded up, and
// the one added makes up for the bits shifted out; tools/check_fixed_digits.cpp
// tried every n below 10^count for each count (J. Anhalt's way of writing
// integers, 2022).
inline std::uint64_t FixedPointOver(std::uint32_t n, int count)
{
    switch ((count - 1) / 2) {
    case 0:
        return std::uint64_t {n} << 32;
    case 1:
        return n * std::uint64_t {42949673};
    case 2:
        return n * std::uint64_t {429497};
    case 3:
        return (n * std::uint64_t {140737489} >> 15) + 1;
    default:
        return (n * std::uint64_t {720575941} >> 24) + 1;
    }
}

// The `count` digits of n (count from 1 to 9), leading zeros included, at
// out.
inline void WriteFixedDigits(std::uint32_t n, int count, char* out)
{
    std::uint64_t y = FixedPointOver(n, count);
    int at = 2;
    if (count % 2) {
        out[0] = static_cast<char>('0' + (y >> 32));
        at = 1;
    } else {
        std::memcpy(out, kDigitPairs + 2 * (y >> 32), 2);
    }
    for (; at < count; at += 2) {
        y = (y & 0xFFFFFFFF) * 100;
        std::memcpy(out + at, kDigitPairs + 2 * (y >> 32), 2);
    }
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

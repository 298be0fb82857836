// Tries every whole number below 10^9 at every count of digits it fits in,
// against printf: the fixed-point multipliers that write the number texts'
// digits must be exact for all of them, which a test of edges and random
// values cannot show. About ten seconds:
//
//   g++ -O2 -std=c++20 -I. tools/check_fixed_digits.cpp -o /tmp/check && /tmp/check
#include "design/text/fixed_digits.h"

#include <cstdint>
#include <cstdio>
#include <cstring>

int main()
{
    long wrong = 0;
    std::uint32_t limit = 1;
    for (int count = 1; count <= 9; ++count) {
        limit *= 10;
        // printf is slow; the digits are compared with a count kept by hand.
        char expected[16];
        std::snprintf(expected, sizeof expected, "%0*u", count, 0u);
        for (std::uint32_t n = 0; n < limit; ++n) {
            char ours[16];
            coil::WriteFixedDigits(n, count, ours);
            if (std::memcmp(ours, expected, static_cast<std::size_t>(count)) != 0 && wrong++ < 10)
                std::printf("%u in %d digits: %.*s, not %.*s\n", n, count, count, ours, count, expected);
            for (int i = count - 1; i >= 0 && ++expected[i] > '9'; --i)
                expected[i] = '0';
        }
        std::printf("%d digits: every number below %u\n", count, limit);
    }
    std::printf(wrong == 0 ? "all exact\n" : "%ld wrong\n", wrong);
    return wrong == 0 ? 0 : 1;
}

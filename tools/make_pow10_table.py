#!/usr/bin/python3
"""Write design/text/pow10_table.h: the powers of ten that the shortest
number writer multiplies by, as 126-bit integers.

    /usr/bin/python3 tools/make_pow10_table.py      (from the repo root)

For each decimal exponent k from -324 to 292, g = floor(10^-k / 2^r) + 1
with r = floor(-k * log2(10)) - 125, so that 2^125 <= g < 2^126: the power
10^-k rounded up to 126 significant bits (R. Giulietti, "The Schubfach way
to render doubles", 2020, section 9). Written as its high and low 63 bits.
Python's integers are exact, so the table is too; runs give identical files.
"""

import os

ROOT = os.path.normpath(os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
OUT = os.path.join(ROOT, "design", "text", "pow10_table.h")
K_MIN, K_MAX = -324, 292


def floor_log2_pow10(e):
    # As the writer works it out: floor(e * log2(10)) for |e| <= 1233.
    return (e * 913124641741) >> 38


def main():
    rows = []
    for k in range(K_MIN, K_MAX + 1):
        r = floor_log2_pow10(-k) - 125
        num, den = (10 ** -k, 1) if k <= 0 else (1, 10 ** k)
        if r <= 0:
            num <<= -r
        else:
            den <<= r
        g = num // den + 1
        assert 2 ** 125 <= g < 2 ** 126, k
        rows.append(f"    {{0x{g >> 63:016X}, 0x{g & ((1 << 63) - 1):016X}}}, // 10^{-k}")
    with open(OUT, "w", encoding="utf-8", newline="\n") as out:
        out.write("#pragma once\n\n")
        out.write("// Written by tools/make_pow10_table.py; see there for what the numbers are.\n\n")
        out.write("#include <cstdint>\n\n")
        out.write("namespace coil::pow10_table {\n\n")
        out.write(f"inline constexpr int kLeast = {K_MIN};\n")
        out.write(f"inline constexpr int kMost = {K_MAX};\n\n")
        out.write("// g for k = kLeast + i: the high bits of g (g >> 63), then the low 63.\n")
        out.write(f"inline constexpr std::uint64_t kG[{K_MAX - K_MIN + 1}][2] = {{\n")
        out.write("\n".join(rows))
        out.write("\n};\n\n} // namespace coil::pow10_table\n")


if __name__ == "__main__":
    main()

#!/usr/bin/env python3
"""Prints the power-of-ten factors of calc/pow10_table.cpp.

Each factor is the 80-bit extended value (64-bit significand) nearest to its power of ten,
rounded to nearest with ties to even, computed here from the exact integer with Python's
unbounded integers. Run it to regenerate or to check the table:
    python3 tools/gen_pow10_table.py > /tmp/t && diff /tmp/t <(grep -E "BEGIN|END|Extended{" calc/pow10_table.cpp | grep -v "^const")
"""

BIAS = 16383


def nearest_extended(n):
    value = 10**n
    length = value.bit_length()
    if length <= 64:
        return BIAS + length - 1, value << (64 - length)
    shift = length - 64
    significand, rest = value >> shift, value & ((1 << shift) - 1)
    half = 1 << (shift - 1)
    if rest > half or (rest == half and significand & 1):
        significand += 1
        if significand == 1 << 64:
            significand >>= 1
            length += 1
    return BIAS + length - 1, significand


def rows(name, powers):
    print(f"// BEGIN TABLE {name}")
    for n in powers:
        exponent, significand = nearest_extended(n)
        print(f"    Extended{{0x{exponent:04X}, 0x{significand:016X}}}, // 1e{n}")
    print(f"// END TABLE {name}")


rows("units", range(0, 32))
rows("thirty-twos", range(0, 512, 32))
rows("five-hundred-twelves", range(0, 5120, 512))

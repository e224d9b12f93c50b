#!/usr/bin/env python3
"""Prints the power-of-ten factors of calc/numbers/pow10_table.cpp.

Each factor is the 80-bit extended value (64-bit significand) nearest to its power of ten,
rounded to nearest with ties to even, computed here from the exact integer with Python's
unbounded integers. Run it to print the tables, to paste between their BEGIN and END lines:
    python3 tools/gen_pow10_table.py
or to check that a file's tables are the ones it prints (a test does, calc.pow10_table):
    python3 tools/gen_pow10_table.py --check calc/numbers/pow10_table.cpp
"""

import difflib
import re
import sys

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
    yield f"// BEGIN TABLE {name}"
    for n in powers:
        exponent, significand = nearest_extended(n)
        yield f"    Extended{{0x{exponent:04X}, 0x{significand:016X}}}, // 1e{n}"
    yield f"// END TABLE {name}"


def tables():
    return [
        *rows("units", range(0, 32)),
        *rows("thirty-twos", range(0, 512, 32)),
        *rows("five-hundred-twelves", range(0, 5120, 512)),
    ]


def check(path):
    """The lines of the file's tables, from each BEGIN line to its END line, against tables()."""
    found = []
    inside = False
    with open(path, encoding="utf-8") as source:
        for line in source.read().splitlines():
            if re.match(r"// BEGIN TABLE ", line):
                inside = True
            if inside:
                found.append(line)
            if re.match(r"// END TABLE ", line):
                inside = False
    expected = tables()
    if found == expected:
        print(f"{path}: its {len(expected)} lines of tables are the generated ones")
        return 0
    sys.stdout.writelines(
        line + "\n"
        for line in difflib.unified_diff(found, expected, path, "generated", lineterm="")
    )
    print(f"{path}: the tables differ from the generated ones; regenerate them", file=sys.stderr)
    return 1


if __name__ == "__main__":
    if len(sys.argv) == 3 and sys.argv[1] == "--check":
        sys.exit(check(sys.argv[2]))
    if len(sys.argv) != 1:
        sys.exit("usage: gen_pow10_table.py [--check FILE]")
    print("\n".join(tables()))

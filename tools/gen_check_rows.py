#!/usr/bin/env python3
"""Prints seeded batch lines for `genlesme-cli --batch --separator SEPARATOR`.

Usage: python3 tools/gen_check_rows.py SEED COUNT SEPARATOR

Writes COUNT lines CAPACITY<TAB>HEIGHT<TAB>STOREYS<TAB>RADIATOR to standard output, with
SEPARATOR (one character) as the decimal separator of the numbers. The same three arguments
give the same bytes on every machine: only integer draws of Python's Mersenne Twister seeded
with an integer are used, which every Python 3 computes alike.

The lines begin with the worked results and a fixed list of hard cases; seeded rows of every
kind follow: everyday buildings, long digit strings, exact ties (in the reading, in the
rounding to double and in the extended accumulation), hexadecimal storey counts, values near
both ends of the double range and of the extended range, subnormal results, and every way a
line fails: texts that are not numbers, storey counts that are not integers, an overflow at
each step, lines that are not UTF-8, have the wrong number of fields, name no radiator type,
or are longer than the tool keeps. A few lines end in CR LF, and a few hold the byte 0x1A or
end in CR CR LF, which a Windows program that reads its input in text mode would take for the
end of the input or for a line end.
"""

import sys

# The longest line genlesme-cli keeps (cli/line_reader.h); one line just past it is written.
MAX_LINE_BYTES = 1 << 20

# Worked results: CAPACITY, HEIGHT, STOREYS, RADIATOR, written with "," for the separator.
WORKED = [
    ("100", "3", "5", "0"),
    ("100", "3", "5", "1"),
    ("0", "0", "0", "0"),
    ("24", "2,8", "3", "0"),
    ("35", "3", "10", "1"),
    ("1", "1", "1", "0"),
    ("12,5", "2,75", "4", "0"),
    ("1000000", "3", "100", "1"),
    ("0,1", "0,1", "1", "0"),
    ("0,0001", "0", "0", "0"),
    ("100000000000000", "3", "100", "1"),
    ("100", ",", "5", "0"),
    ("100", "3", "-10", "0"),
    ("1373,281", "4,178", "34", "0"),
    ("403,5813", "2,4697", "3", "1"),
    ("1403,7308", "4,1961", "36", "0"),
    ("1249,409", "3,736", "27", "0"),
    ("100", "922499807379666813400000000", "1", "0"),
    ("1", "1" + "0" * 308, "5", "0"),
]

# The overflow threshold of the rounding to double, 2^1024 - 2^970, and the largest double.
THRESHOLD = (1 << 1024) - (1 << 970)
MAX_DOUBLE = (1 << 1024) - (1 << 971)

# Hard cases, written with "," for the separator and "." for the other one.
FIXED = [
    # Spaces the readings skip, and the ones they do not.
    (" 100 ", "  3", "5", "0"),
    ("100", "3 ", "5", "panel"),
    ("100", "3", " 5", "dokum"),
    ("100", "3", "5 ", "0"),
    ("100", "3", "+5", "DÖKÜM"),
    ("+100", "-3", "5", "Döküm"),
    ("100", "\u00a03", "5", "0"),
    ("100", "3\u00a0", "5", "0"),
    # Only a separator, a separator at either end, exponents with and without digits.
    (",", ",", "1", "0"),
    ("1,", ",5", "1", "1"),
    ("5E", "3e", "2", "0"),
    ("5E+", "3e-", "2", "0"),
    ("1E1000", "1E-1000", "1", "0"),
    ("1E499", "1E-499", "1", "0"),
    ("1E500", "3", "1", "0"),
    ("1E10000", "3", "1", "0"),
    ("1E4933", "3", "5", "0"),
    ("1E4932", "3", "5", "0"),
    ("1E-4951", "3", "5", "0"),
    ("1E-5000", "1E-5000", "5", "1"),
    (",E5", "E5", "1", "0"),
    ("-", "+", "1", "0"),
    ("", "", "", "0"),
    ("100", "2.8", "5", "0"),
    ("abc", "x", "5", "0"),
    ("100", "üç metre", "5", "0"),
    ("100", "３", "5", "0"),
    ("1,2,3", "3", "5", "0"),
    ("100", "0," + "1" * 5000, "5", "0"),
    ("1" + "0" * 309, "3", "5", "0"),
    ("1" + "0" * 5000, "3", "5", "0"),
    ("0," + "0" * 400 + "1", "3", "5", "0"),
    ("0" * 400 + "1", "0" * 30 + "3", "5", "0"),
    # Storey counts: the 32-bit limits, hexadecimal forms and what is not an integer.
    ("100", "3", "2147483647", "0"),
    ("100", "3", "-2147483648", "0"),
    ("100", "3", "2147483648", "0"),
    ("100", "3", "-2147483649", "0"),
    ("100", "3", "$FFFFFFFF", "0"),
    ("100", "3", "-$FFFFFFFF", "0"),
    ("100", "3", "$7FFFFFFF", "1"),
    ("100", "3", "$80000000", "1"),
    ("100", "3", "-$80000000", "1"),
    ("100", "3", "$0FFFFFFFF", "0"),
    ("100", "3", "$100000000", "0"),
    ("100", "3", "$00000000005", "0"),
    ("100", "3", "0x5", "0"),
    ("100", "3", "0X1a", "0"),
    ("100", "3", "x1F", "0"),
    ("100", "3", "Xff", "0"),
    ("100", "3", " -0x10", "0"),
    ("100", "3", "0x", "0"),
    ("100", "3", "$", "0"),
    ("100", "3", "$G", "0"),
    ("100", "3", "05", "0"),
    ("100", "3", "5,5", "0"),
    ("100", "3", "1e3", "0"),
    ("100", "3", "+", "0"),
    ("100", "3", "٣", "0"),
    # An overflow at each step: H, h, P, W (both factors), V.
    ("100", "1E309", "5", "0"),
    ("1", "1E308", "100", "0"),
    ("1", "1E308", "-100", "0"),
    ("1E309", "3", "5", "0"),
    ("1E308", "3", "5", "0"),
    ("1E308", "3", "5", "1"),
    ("1E300", "1E10", "1", "0"),
    ("-1E300", "1E10", "1", "1"),
    # The first failure decides: the height before the storeys before the capacity.
    ("x", "y", "z", "0"),
    ("1E309", "3", "z", "0"),
    ("1E309", "1E309", "5", "0"),
    # Near both ends of the double range.
    ("1,7976931348623157E308", "0", "0", "0"),
    ("1,7976931348623158E308", "0", "0", "0"),
    ("1,797693134862315807E308", "0", "0", "0"),
    ("1,797693134862315808E308", "0", "0", "0"),
    (str(THRESHOLD), "0", "0", "0"),
    (str(THRESHOLD - 1), "0", "0", "0"),
    (str(MAX_DOUBLE), "0", "0", "0"),
    ("1", str(MAX_DOUBLE), "1", "0"),
    ("1", str(THRESHOLD), "1", "0"),
    ("2,2250738585072014E-308", "3", "5", "0"),
    ("2,2250738585072011E-308", "3", "5", "0"),
    ("4,9406564584124654E-324", "3", "5", "0"),
    ("2,4703282292062327E-324", "3", "5", "0"),
    ("2,4703282292062328E-324", "0", "0", "1"),
    ("1E-320", "0", "0", "1"),
    ("1E-400", "3", "5", "0"),
    ("1", "1E-320", "1", "0"),
    # Integer digits past 2^64, read with a rounding after each digit.
    ("18446744073709551615", "3", "5", "0"),
    ("18446744073709551616", "3", "5", "0"),
    ("18446744073709551617", "3", "5", "0"),
    ("36893488147419103231", "3", "5", "0"),
    ("9007199254740993", "9007199254740995", "1", "0"),
]

# The radiator field: digits and names that the tool takes, and ones it does not.
RADIATORS = ["0", "1", "0", "1", "0", "1", "panel", "dokum", "döküm", "PANEL", "DÖKÜM", "Dokum"]
BAD_RADIATORS = ["2", "-1", "", "x", "panel ", " 0", "00", "Dökum", "radyatör", "0,0", "1.0"]

# Byte sequences that are not UTF-8: a stray continuation byte, bytes never used, an overlong
# form, an encoded surrogate, a sequence cut short, a code point past U+10FFFF.
BAD_UTF8 = [b"\x80", b"\xff", b"\xfe", b"\xc0\xaf", b"\xed\xa0\x80", b"\xe2\x82", b"\xf4\x90\x80\x80",
            b"\xc3"]


class Draws:
    """Integer draws from a seeded Mersenne Twister, the same on every Python 3."""

    def __init__(self, seed):
        import random

        self._random = random.Random(seed)

    def below(self, n):
        """A whole number from 0 to n - 1, without bias."""
        bits = max(1, (n - 1).bit_length())
        while True:
            value = self._random.getrandbits(bits)
            if value < n:
                return value

    def between(self, low, high):
        return low + self.below(high - low + 1)

    def chance(self, percent):
        return self.below(100) < percent

    def pick(self, items):
        return items[self.below(len(items))]

    def bits(self, n):
        return self._random.getrandbits(n)

    def digits(self, n, leading_zero=True):
        text = "".join("0123456789"[self.below(10)] for _ in range(n))
        if not leading_zero and n > 0 and text[0] == "0":
            text = str(self.between(1, 9)) + text[1:]
        return text


class Rows:
    """The kinds of seeded rows; each method gives (CAPACITY, HEIGHT, STOREYS, RADIATOR)."""

    def __init__(self, draws, separator):
        self.d = draws
        self.sep = separator
        self.other = "." if separator == "," else ","

    # Building blocks.

    def radiator(self):
        return self.d.pick(RADIATORS)

    def decimal(self, whole, fraction):
        """A decimal text with `whole` integer digits and `fraction` fraction digits."""
        text = self.d.digits(whole, leading_zero=whole > 1 and self.d.chance(5))
        if fraction > 0:
            text += self.sep + self.d.digits(fraction)
        return text

    def sign(self, percent):
        return self.d.pick(["-", "+"]) if self.d.chance(percent) else ""

    def exponent(self, low, high):
        n = self.d.between(low, high)
        mark = self.d.pick(["E", "e"])
        if n < 0:
            return mark + "-" + str(-n)
        return mark + self.d.pick(["", "+"]) + str(n)

    def scientific(self, low, high, digits=None):
        """A mantissa d.ddd with an exponent from low to high."""
        count = digits if digits is not None else self.d.between(1, 20)
        mantissa = str(self.d.between(1, 9))
        if count > 1:
            mantissa += self.sep + self.d.digits(count - 1)
        return mantissa + self.exponent(low, high)

    def storeys(self):
        return str(self.d.between(0, 60)) if self.d.chance(90) else str(self.d.between(-99, 999))

    def height(self):
        return self.decimal(1, self.d.between(0, 4))

    def capacity(self):
        return self.decimal(self.d.between(1, 4), self.d.between(0, 4))

    def with_separator(self, text):
        return text.replace(",", "\0").replace(".", self.other).replace("\0", self.sep)

    # The kinds.

    def everyday(self):
        return (self.capacity(), self.height(), self.storeys(), self.radiator())

    def long_digits(self):
        """Digit strings past the 19 digits that the reading keeps exactly."""
        def text():
            count = self.d.pick([20, 25, 30, 40, 60, 100, 310, 400])
            digits = self.d.digits(count)
            if self.d.chance(30):
                digits = "0" * self.d.between(1, 30) + digits
            if self.d.chance(30):
                digits += "0" * self.d.between(1, 30)
            cut = self.d.between(0, len(digits))
            value = digits[:cut] + (self.sep + digits[cut:] if cut < len(digits) else "")
            if self.d.chance(40):
                value += self.exponent(-350, 350)
            return self.sign(10) + value

        capacity = text() if self.d.chance(70) else self.capacity()
        height = text() if self.d.chance(50) else self.height()
        return (capacity, height, self.storeys(), self.radiator())

    def exact_decimal(self, numerator, power_of_two):
        """numerator × 2^power_of_two written out exactly in decimal."""
        if power_of_two >= 0:
            return str(numerator << power_of_two)
        places = -power_of_two
        digits = str(numerator * 5**places).rjust(places + 1, "0")
        return digits[:-places] + self.sep + digits[-places:]

    def tie(self):
        """Values exactly halfway between two doubles or two 64-bit significands."""
        kind = self.d.below(4)
        if kind == 0:  # halfway between two doubles, written exactly
            odd = ((1 << 52) | self.d.bits(52)) * 2 + 1
            value = self.exact_decimal(odd, self.d.between(-12, 40))
        elif kind == 1:  # halfway between two 64-bit significands: the reading rounds at once
            value = str((((1 << 63) | self.d.bits(63)) * 2 + 1) << self.d.between(0, 3))
        elif kind == 2:  # a double tie near the bottom of a binade, where the even side flips
            odd = (1 << 53) + 2 * self.d.between(0, 64) + 1
            value = self.exact_decimal(odd, self.d.between(-4, 20))
        else:  # short decimals ending in 5, ties for the rendering's 16th digit
            value = self.decimal(self.d.between(1, 8), self.d.between(0, 8)) + "5"
            if self.sep not in value:
                value = value[:-2] + self.sep + value[-2:]
        which = self.d.below(3)
        capacity = value if which != 1 else self.capacity()
        height = value if which != 0 else self.height()
        return (capacity, height, self.d.pick(["1", "2", "5", "10", "-1"]), self.radiator())

    def hexadecimal(self):
        """Storey counts with the prefixes $, x, X, 0x and 0X."""
        prefix = self.d.pick(["$", "x", "X", "0x", "0X"])
        count = self.d.pick([1, 2, 3, 4, 8, 8, 9, 10])
        digits = "".join(self.d.pick("0123456789abcdefABCDEF") for _ in range(count))
        if self.d.chance(15):
            digits = "0" * self.d.between(1, 6) + digits
        if self.d.chance(5):
            digits = digits[:-1] + self.d.pick(["g", "G", " ", ",", "h"])
        text = self.d.pick(["", "", "", "-", "+", " ", "  -"]) + prefix + digits
        return (self.capacity(), self.height(), text, self.radiator())

    def range_ends(self):
        """Values near the largest and the smallest doubles, and past the double range into
        the extended one."""
        kind = self.d.below(5)
        if kind == 0:  # around the largest double and the overflow threshold
            base = self.d.pick([MAX_DOUBLE, THRESHOLD])
            delta = self.d.between(-(1 << 975), 1 << 975)
            digits = str(base + delta)
            keep = self.d.pick([16, 17, 18, 19, 20, 25, len(digits)])
            value = digits[0] + self.sep + digits[1:keep] + "E" + str(len(digits) - 1)
            if keep == len(digits) and self.d.chance(50):
                value = digits
        elif kind == 1:  # around the smallest normal and the subnormals
            value = self.scientific(-330, -300)
        elif kind == 2:  # far into the extended range, both ways
            value = self.scientific(4900, 4935) if self.d.chance(50) else \
                self.scientific(-4960, -4900)
        elif kind == 3:  # just past the double range: overflow once rounded
            value = self.scientific(306, 312)
        else:  # the double range in full
            value = self.scientific(-330, 310)
        value = self.sign(20) + value
        slot = self.d.below(3)
        if slot == 0:
            return (value, self.height(), self.storeys(), self.radiator())
        if slot == 1:
            return ("1", value, self.d.pick(["1", "5", "10", "100", "-7"]), self.radiator())
        return (value, value, self.d.pick(["0", "1", "3"]), self.radiator())

    def subnormal(self):
        """Volumes below the smallest normal double, down to the last subnormal and zero."""
        capacity = self.scientific(-326, -305)
        height = self.decimal(1, self.d.between(0, 3)) if self.d.chance(70) else \
            self.scientific(-330, -300)
        return (capacity, height, self.storeys(), self.radiator())

    def bad_decimal(self):
        """Texts that are not decimal numbers in this separator."""
        forms = [
            "", " ", "+", "-", "E5", "e", "--1", "+-1", "1" + self.other + "5",
            self.decimal(2, 2) + self.sep + "5", "3m", "1 2", "0x10", "$10", "1E5" + self.sep,
            "1E" + str(self.d.between(500, 99999)), "1E--5", "1E5E5", "∞", "NaN", "inf",
            "١٢٣", "3\u00a0", "\u20033", "1" + "\r" + "5", self.decimal(1, 3) + "%",
        ]
        bad = self.d.pick(forms)
        if self.d.chance(50):
            return (self.capacity(), bad, self.storeys(), self.radiator())
        return (bad, self.height(), self.storeys(), self.radiator())

    def bad_integer(self):
        """Storey counts that are not 32-bit integers."""
        forms = [
            "", " ", "+", "-", "5 ", self.decimal(1, 1), "1E3", "2147483648",
            str(self.d.between(2147483648, 99999999999)), str(-self.d.between(2147483649, 10**12)),
            "$", "0x", "$1" + "0" * 8, "$" + "F" * 9, "0xG", "٣", "５", "5\u00a0", "5\u200b",
        ]
        storeys = self.d.pick(forms)
        return (self.capacity(), self.height(), storeys, self.radiator())

    def overflow(self):
        """An overflow at one of the steps that round to double."""
        step = self.d.below(5)
        big = self.scientific(309, 330)
        if step == 0:  # H
            return (self.capacity(), big, self.storeys(), self.radiator())
        if step == 1:  # h = N × H / 10
            return (self.capacity(), self.scientific(305, 308), str(self.d.between(100, 10**6)),
                    self.radiator())
        if step == 2:  # P
            return (big, self.height(), self.storeys(), self.radiator())
        if step == 3:  # W = 8.3 × P or P × 12
            return (self.scientific(307, 308), self.height(), self.storeys(), self.radiator())
        return (self.scientific(290, 300), self.scientific(15, 30), self.storeys(),
                self.radiator())

    def bad_line(self):
        """Lines the tool cannot calculate at all; given as bytes."""
        kind = self.d.below(3)
        fields = [self.capacity(), self.height(), self.storeys(), self.radiator()]
        if kind == 0:  # the wrong number of fields
            count = self.d.pick([0, 1, 2, 3, 5, 6, 8])
            while len(fields) < count:
                fields.append(self.capacity())
            return "\t".join(fields[:count]).encode()
        if kind == 1:  # no radiator type
            fields[3] = self.d.pick(BAD_RADIATORS)
            return "\t".join(fields).encode()
        encoded = [field.encode() for field in fields]
        slot = self.d.below(4)
        cut = self.d.between(0, len(encoded[slot]))
        encoded[slot] = encoded[slot][:cut] + self.d.pick(BAD_UTF8) + encoded[slot][cut:]
        return b"\t".join(encoded)


def main(argv):
    if len(argv) != 4:
        sys.stderr.write("usage: gen_check_rows.py SEED COUNT SEPARATOR\n")
        return 2
    seed, count, separator = int(argv[1]), int(argv[2]), argv[3]
    if len(separator) != 1 or separator in "\t\r\n0123456789+-$xXeE \x1a":
        sys.stderr.write("gen_check_rows.py: SEPARATOR must be one character that is not a "
                         "digit, sign, letter E, space or control character\n")
        return 2
    draws = Draws(seed)
    rows = Rows(draws, separator)

    lines = [tuple(rows.with_separator(field) for field in row) for row in WORKED + FIXED]
    lines.append(b"9" * (MAX_LINE_BYTES + 1) + b"\t3\t5\t0")
    lines += [b"100\x1a\t3\t5\tpanel", b"100\t3\t5\tpanel\x1a", b"100\t3\t5\tpanel\r",
              b"100\t3\t5\tpanel\r\r"]
    kinds = [
        (30, rows.everyday), (12, rows.long_digits), (10, rows.tie), (8, rows.hexadecimal),
        (12, rows.range_ends), (6, rows.subnormal), (6, rows.bad_decimal),
        (5, rows.bad_integer), (6, rows.overflow), (5, rows.bad_line),
    ]
    total = sum(weight for weight, _ in kinds)
    out = bytearray()
    for index in range(count):
        if index < len(lines):
            line = lines[index]
        else:
            roll = draws.below(total)
            for weight, kind in kinds:
                if roll < weight:
                    line = kind()
                    break
                roll -= weight
        if not isinstance(line, bytes):
            line = "\t".join(line).encode()
        assert b"\n" not in line
        out += line
        out += b"\r\n" if draws.chance(3) else b"\n"
    sys.stdout.buffer.write(out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))

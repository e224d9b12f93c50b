/*
 * Checks how FormatGeneral15 writes a double: at most 15 significant digits without trailing
 * zeros, in fixed notation from 0.0001 up to but not including 10^15, and otherwise with an E and
 * an exponent that has neither plus sign nor padding. The table uses a decimal comma and compares
 * in UTF-8; the last test passes other separators.
 */
#include "float_format.h"
#include "utf.h"

#include <gtest/gtest.h>
#include <limits>
#include <ostream>

namespace {

struct Row {
    double value;
    const char* expected;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter; without it
// a Row would be printed as raw bytes.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.expected;
}

class Rendering : public ::testing::TestWithParam<Row> {};

TEST_P(Rendering, GivesFifteenSignificantDigits) {
    EXPECT_EQ(calc::Utf16ToUtf8(calc::FormatGeneral15(GetParam().value, u',')),
              GetParam().expected);
}

// Negative zero loses its sign. The smallest normal double rounds to 2,22507385850720 and drops
// the final zero, which leaves 14 digits. The last two rows are neighbouring doubles on either
// side of a power of two.
INSTANTIATE_TEST_SUITE_P(
    Values, Rendering,
    ::testing::Values(Row{0.0, "0"}, Row{-0.0, "0"}, Row{1.0, "1"}, Row{-1.0, "-1"},
                      Row{97.608, "97,608"}, Row{0.5, "0,5"}, Row{100.0, "100"},
                      Row{12902400.0, "12902400"},
                      // The fixed range ends at 0.0001 and at 10^15.
                      Row{0.0001, "0,0001"}, Row{0.00012345, "0,00012345"}, Row{0.000099, "9,9E-5"},
                      Row{999999999999999.0, "999999999999999"}, Row{1e15, "1E15"},
                      Row{1.29024e15, "1,29024E15"}, Row{5.5776e-5, "5,5776E-5"},
                      // Rounding to 15 digits, with carries through nines into a new leading digit.
                      Row{0.1 + 0.2, "0,3"}, Row{1.0 / 3.0, "0,333333333333333"},
                      Row{2.0 / 3.0, "0,666666666666667"}, Row{9999999999999999.0, "1E16"},
                      Row{0.99999999999999999, "1"},
                      Row{123456789012345678.0, "1,23456789012346E17"},
                      // The ends of the double range, subnormals included.
                      Row{std::numeric_limits<double>::max(), "1,79769313486232E308"},
                      Row{std::numeric_limits<double>::min(), "2,2250738585072E-308"},
                      Row{std::numeric_limits<double>::denorm_min(), "4,94065645841247E-324"},
                      Row{-1e-300, "-1E-300"},
                      // Where the first estimate of the decimal exponent is one off either way.
                      Row{0x1p681, "1,00329130202262E205"}, Row{0x1p-877, "9,9241610332961E-265"},
                      Row{0x1.fffffffffffffp-878, "9,92416103329609E-265"}));

TEST(Rendering, WritesTheSeparatorInForce) {
    EXPECT_EQ(calc::FormatGeneral15(2.5, u'.'), u"2.5");
    // The escape takes exactly four hexadecimal digits, so the 5 after it is a digit of the
    // number.
    EXPECT_EQ(calc::FormatGeneral15(2.5e-7, u'\u066B'), u"2\u066B5E-7");
}

} // namespace

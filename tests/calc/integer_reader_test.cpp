/*
 * Checks which texts ReadInteger accepts as a 32-bit integer: leading spaces, at most one sign,
 * then decimal digits or a hexadecimal prefix with its digits, up to the very end of the text.
 * Anything else gives an empty optional, which keeps an invalid text apart from a valid 0.
 */
#include "integer_reader.h"
#include "utf.h"

#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace {

struct Row {
    const char16_t* text;
    std::optional<std::int32_t> expected;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << calc::Utf16ToUtf8(row.text);
}

class IntegerTexts : public ::testing::TestWithParam<Row> {};

TEST_P(IntegerTexts, ReadAsTheRulesSay) {
    EXPECT_EQ(calc::ReadInteger(GetParam().text), GetParam().expected);
}

constexpr std::optional<std::int32_t> kInvalid = std::nullopt;

// The limit depends on the sign: 2147483648 is accepted only with a minus. Only ASCII digits
// count, and neither a tab in front nor a space behind is skipped.
INSTANTIATE_TEST_SUITE_P(
    Decimal, IntegerTexts,
    ::testing::Values(Row{u"0", 0}, Row{u"5", 5}, Row{u"+5", 5}, Row{u"-10", -10}, Row{u"   5", 5},
                      Row{u"007", 7}, Row{u"2147483647", 2147483647},
                      Row{u"-2147483648", INT32_MIN}, Row{u"2147483648", kInvalid},
                      Row{u"-2147483649", kInvalid}, Row{u"99999999999999999999", kInvalid},
                      Row{u"", kInvalid}, Row{u" ", kInvalid}, Row{u"-", kInvalid},
                      Row{u"+", kInvalid}, Row{u"5 ", kInvalid}, Row{u"5,5", kInvalid},
                      Row{u"- 5", kInvalid}, Row{u"\t5", kInvalid}, Row{u"5e2", kInvalid},
                      Row{u"+-5", kInvalid}, Row{u"١", kInvalid}));

// Hexadecimal digits give a 32-bit pattern, so $FFFFFFFF is -1 and a minus turns it into 1;
// negating $80000000 wraps back to itself. Leading zeros do not count towards the 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Hexadecimal, IntegerTexts,
    ::testing::Values(Row{u"$10", 16}, Row{u"x1f", 31}, Row{u"X1F", 31}, Row{u"0x10", 16},
                      Row{u"0X10", 16}, Row{u"-$10", -16}, Row{u" $a", 10},
                      Row{u"$7FFFFFFF", 2147483647}, Row{u"$80000000", INT32_MIN},
                      Row{u"$FFFFFFFF", -1}, Row{u"-$FFFFFFFF", 1}, Row{u"-$80000000", INT32_MIN},
                      Row{u"$0000000000000001", 1}, Row{u"$100000000", kInvalid},
                      Row{u"$", kInvalid}, Row{u"0x", kInvalid}, Row{u"x", kInvalid},
                      Row{u"$G", kInvalid}, Row{u"$1 ", kInvalid}, Row{u"0$1", kInvalid},
                      Row{u"$-1", kInvalid}, Row{u"00x1", kInvalid}));

TEST(IntegerReader, RejectsLongTextsQuickly) {
    // Length alone must not make a text invalid: over a million zeros still leave 12.
    EXPECT_EQ(calc::ReadInteger(std::u16string(1 << 20, u'0') + u"12"), 12);
    // The value must not wrap round into the valid range, however many digits follow.
    EXPECT_EQ(calc::ReadInteger(std::u16string(1 << 20, u'9')), kInvalid);
}

} // namespace

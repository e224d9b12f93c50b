#include "decimal_reader.h"
#include "extended.h"
#include "utf.h"

#include <cmath>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>

namespace {

using calc::ReadDecimal;

// The double the text reads as, or nothing when it is invalid or beyond the double range.
std::optional<double> AsDouble(const std::u16string& text, char16_t separator = u',') {
    const auto value = ReadDecimal(text, separator);
    if (!value) {
        return std::nullopt;
    }
    return calc::RoundToDouble(*value);
}

struct Row {
    const char16_t* text;
    double expected;
};

void PrintTo(const Row& row, std::ostream* out) {
    *out << calc::Utf16ToUtf8(row.text);
}

class ValidTexts : public ::testing::TestWithParam<Row> {};

TEST_P(ValidTexts, ReadAsTheirValue) {
    const auto value = AsDouble(GetParam().text);
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(*value, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Forms, ValidTexts,
    ::testing::Values(Row{u"0", 0.0}, Row{u"7", 7.0}, Row{u"+7", 7.0}, Row{u"-7", -7.0},
                      Row{u"2,5", 2.5}, Row{u",", 0.0}, Row{u"1,", 1.0}, Row{u",5", 0.5},
                      Row{u"-,5", -0.5}, Row{u"   3", 3.0}, Row{u"3   ", 3.0},
                      Row{u"  -2,5  ", -2.5}, Row{u"5E", 5.0}, Row{u"5e2", 500.0},
                      Row{u"5E+2", 500.0}, Row{u"5E-2", 0.05}, Row{u"5E-", 5.0}, Row{u",5E1", 5.0},
                      Row{u"0001,2500", 1.25}, Row{u"1E308", 1e308}, Row{u"1E-400", 0.0},
                      Row{u"1E0000000000001", 10.0}, Row{u"4,9E-324", 4.9e-324}));

// Long texts are labelled rather than printed in full.
struct InvalidText {
    std::u16string text;
    const char* label = nullptr;
};

void PrintTo(const InvalidText& row, std::ostream* out) {
    *out << (row.label != nullptr ? row.label : calc::Utf16ToUtf8(row.text));
}

class InvalidTexts : public ::testing::TestWithParam<InvalidText> {};

TEST_P(InvalidTexts, AreRejected) {
    EXPECT_FALSE(ReadDecimal(GetParam().text, u',').has_value());
}

INSTANTIATE_TEST_SUITE_P(
    Forms, InvalidTexts,
    ::testing::Values(InvalidText{u""}, InvalidText{u" "}, InvalidText{u"+"}, InvalidText{u"-"},
                      InvalidText{u"E5"}, InvalidText{u"+E5"}, InvalidText{u"1.5"},
                      InvalidText{u"1,2,3"}, InvalidText{u"1 000"}, InvalidText{u"\t1"},
                      InvalidText{u"1\t"}, InvalidText{u"\u00A01"}, InvalidText{u"- 1"},
                      InvalidText{u"1E 2"}, InvalidText{u"1E2,5"}, InvalidText{u"1EE2"},
                      InvalidText{u"0x10"}, InvalidText{u"1E10000"}, InvalidText{u"1E4933"},
                      InvalidText{u"٣"}, InvalidText{u"１"},
                      // The accumulated digits leave the extended range, whatever the value.
                      InvalidText{u"0," + std::u16string(5000, u'1'), "0,(5000 ones)"},
                      InvalidText{std::u16string(4933, u'9'), "(4933 nines)"},
                      InvalidText{std::u16string(1 << 20, u'7'), "(1 MiB of sevens)"}));

TEST(DecimalReader, FollowsTheSeparatorInForce) {
    EXPECT_EQ(AsDouble(u"2.5", u'.'), 2.5);
    EXPECT_FALSE(AsDouble(u"2,5", u'.').has_value());
    EXPECT_EQ(AsDouble(u"2\u066B5", u'\u066B'), 2.5);
}

TEST(DecimalReader, KeepsTheSignOfZero) {
    const auto value = AsDouble(u"-0");
    ASSERT_TRUE(value.has_value());
    EXPECT_TRUE(std::signbit(*value));
}

TEST(DecimalReader, ReadsTheExtendedRangeBeyondDoubles) {
    // Valid texts whose values no double holds: the caller decides what that means.
    const auto huge = ReadDecimal(u"1E1000", u',');
    ASSERT_TRUE(huge.has_value());
    EXPECT_FALSE(calc::RoundToDouble(*huge).has_value());
    const auto tiny = ReadDecimal(u"1E-4940", u',');
    ASSERT_TRUE(tiny.has_value());
    EXPECT_FALSE(tiny->IsZero());
}

TEST(DecimalReader, StopsTheExponentAtFiveHundred) {
    // The exponent's digits are read until its value reaches 500; one more digit is left over.
    EXPECT_TRUE(ReadDecimal(u"0E4999", u',').has_value());
    EXPECT_FALSE(ReadDecimal(u"0E49999", u',').has_value());
    EXPECT_TRUE(ReadDecimal(u"0E0499", u',').has_value());
}

TEST(DecimalReader, GivesZeroForScalesOfFiveThousandOneHundredTwentyDownwards) {
    // Both texts are 10^-999, which fits; but the first scales its digits by 10^-5120.
    const std::u16string digits = u"1" + std::u16string(4000, u'0') + u",";
    const auto scaledTooFar = ReadDecimal(digits + std::u16string(121, u'0') + u"E-4999", u',');
    ASSERT_TRUE(scaledTooFar.has_value());
    EXPECT_TRUE(scaledTooFar->IsZero());
    const auto scaledInRange = ReadDecimal(digits + std::u16string(120, u'0') + u"E-4999", u',');
    ASSERT_TRUE(scaledInRange.has_value());
    EXPECT_FALSE(scaledInRange->IsZero());
}

TEST(DecimalReader, HandlesLongTextsWithoutOverflowingItsCounters) {
    // A megabyte of zeros after the separator is a valid zero, and one of leading zeros too.
    EXPECT_EQ(AsDouble(u"0," + std::u16string(1 << 20, u'0')), 0.0);
    EXPECT_EQ(AsDouble(std::u16string(1 << 20, u'0') + u"42"), 42.0);
    // 100,000 separators: the second one is not accepted.
    EXPECT_FALSE(ReadDecimal(std::u16string(100'000, u','), u',').has_value());
    // A 100,000-digit exponent stops at 500 and leaves digits over.
    EXPECT_FALSE(ReadDecimal(u"1E" + std::u16string(100'000, u'1'), u',').has_value());
    EXPECT_EQ(AsDouble(u"1E-" + std::u16string(100'000, u'0')), 1.0);
}

} // namespace

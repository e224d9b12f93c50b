// Texts no one types but anyone can paste: a megabyte of digits, an exponent of 100,000 digits,
// 100,000 separators. Each must be accepted or refused exactly as the reading rules say, the
// refusal must quote the text unchanged, and nothing may crash or take more than linear time
// (bench/ measures that; no test here times anything).

#include "decimal_reader.h"
#include "exceptions.h"
#include "extended.h"
#include "integer_reader.h"
#include "tank_volume.h"

#include <cstddef>
#include <gtest/gtest.h>
#include <optional>
#include <ostream>
#include <string>
#include <variant>

namespace {

constexpr std::size_t kMebi = std::size_t{1} << 20;
constexpr std::size_t kHundredThousand = 100'000;

std::u16string Repeat(std::u16string_view piece, std::size_t times) {
    std::u16string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// What reading a decimal text gives: refused, a value beyond the double range, or a double.
struct Invalid {
    friend bool operator==(Invalid, Invalid) = default;
};
struct BeyondDouble {
    friend bool operator==(BeyondDouble, BeyondDouble) = default;
};
using Outcome = std::variant<Invalid, BeyondDouble, double>;

void PrintTo(const Outcome& outcome, std::ostream* out) {
    if (std::holds_alternative<Invalid>(outcome)) {
        *out << "invalid";
    } else if (std::holds_alternative<BeyondDouble>(outcome)) {
        *out << "beyond the double range";
    } else {
        *out << std::get<double>(outcome);
    }
}

Outcome ReadAsDouble(const std::u16string& text, char16_t separator) {
    const auto value = calc::ReadDecimal(text, separator);
    if (!value) {
        return Invalid{};
    }
    const auto rounded = calc::RoundToDouble(*value);
    if (!rounded) {
        return BeyondDouble{};
    }
    return *rounded;
}

struct DecimalCase {
    const char* label;
    std::u16string text;
    char16_t separator;
    Outcome expected;
};

void PrintTo(const DecimalCase& row, std::ostream* out) {
    *out << row.label;
}

class HugeDecimalTexts : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(HugeDecimalTexts, ReadAsTheRulesSay) {
    const DecimalCase& row = GetParam();
    EXPECT_EQ(ReadAsDouble(row.text, row.separator), row.expected);
}

const std::u16string kMebiZeros(kMebi, u'0');
const std::u16string kZeros(kHundredThousand, u'0');

INSTANTIATE_TEST_SUITE_P(
    MebibyteOfDigits, HugeDecimalTexts,
    ::testing::Values(
        // Leading zeros leave the accumulator at zero however many there are.
        DecimalCase{"zeros, separator, 5", kMebiZeros + u",5", u',', 0.5},
        // A five a million places down scales by 10^-1048576: beyond the scaling's reach, so
        // zero, and underflow is no error.
        DecimalCase{"separator, zeros, 5", u"," + kMebiZeros + u"5", u',', 0.0},
        // A one and a million zeros leave the extended range while being accumulated.
        DecimalCase{"1 and zeros", u"1" + kMebiZeros, u',', Invalid{}},
        DecimalCase{"minus and nines", u"-" + std::u16string(kMebi, u'9'), u',', Invalid{}},
        DecimalCase{"spaces around 7",
                    std::u16string(kMebi, u' ') + u"7" + std::u16string(kMebi, u' '), u',', 7.0},
        DecimalCase{"digits then a letter", std::u16string(kMebi, u'1') + u"x", u',', Invalid{}}));

INSTANTIATE_TEST_SUITE_P(
    HundredThousandDigitExponent, HugeDecimalTexts,
    ::testing::Values(
        // Zeros never bring the exponent to 500, so they are all read.
        DecimalCase{"1E zeros", u"1E" + kZeros, u',', 1.0},
        DecimalCase{"1E zeros 5", u"1E" + kZeros + u"5", u',', 1e5},
        DecimalCase{"1E- zeros 3", u"1E-" + kZeros + u"3", u',', 0.001},
        DecimalCase{"5E+ zeros 500", u"5E+" + kZeros + u"500", u',', BeyondDouble{}},
        // Once the exponent reaches 500 the digits left over make the text invalid, even
        // for a zero.
        DecimalCase{"0E nines", u"0E" + std::u16string(kHundredThousand, u'9'), u',', Invalid{}},
        DecimalCase{"1E- ones", u"1E-" + std::u16string(kHundredThousand, u'1'), u',', Invalid{}}));

INSTANTIATE_TEST_SUITE_P(
    HundredThousandSeparators, HugeDecimalTexts,
    ::testing::Values(
        DecimalCase{"full stops under the full stop", std::u16string(kHundredThousand, u'.'), u'.',
                    Invalid{}},
        DecimalCase{"1 and commas", u"1" + std::u16string(kHundredThousand, u','), u',', Invalid{}},
        DecimalCase{"digit-comma pairs", Repeat(u"5,", kHundredThousand), u',', Invalid{}},
        DecimalCase{"commas under the full stop", std::u16string(kHundredThousand, u','), u'.',
                    Invalid{}},
        DecimalCase{"one separator, then zeros", u"," + kZeros, u',', 0.0}));

struct IntegerCase {
    const char* label;
    std::u16string text;
    std::optional<std::int32_t> expected;
};

void PrintTo(const IntegerCase& row, std::ostream* out) {
    *out << row.label;
}

class HugeIntegerTexts : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(HugeIntegerTexts, ReadAsTheRulesSay) {
    EXPECT_EQ(calc::ReadInteger(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Storeys, HugeIntegerTexts,
    ::testing::Values(
        IntegerCase{"hexadecimal with a mebibyte of zeros", u"$" + kMebiZeros + u"FFFFFFFF", -1},
        IntegerCase{"spaces before", std::u16string(kMebi, u' ') + u"5", 5},
        IntegerCase{"spaces after", u"5" + std::u16string(kMebi, u' '), std::nullopt},
        IntegerCase{"separators", std::u16string(kHundredThousand, u','), std::nullopt},
        IntegerCase{"a long exponent", u"1E" + kZeros, std::nullopt}));

// The message names the field's text unchanged, however long it is.
struct FieldCase {
    const char* label;
    std::u16string height;
    std::u16string storeys;
    std::u16string capacity;
    std::u16string message;
};

void PrintTo(const FieldCase& row, std::ostream* out) {
    *out << row.label;
}

class HugeFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(HugeFields, AreNamedInFullByTheMessage) {
    const FieldCase& row = GetParam();
    try {
        const std::u16string result =
            calc::CalculateTankVolume(row.height, row.storeys, row.capacity, 0, {u','});
        ADD_FAILURE() << "calculated " << result.size() << " code units instead of failing";
    } catch (const calc::EConvertError& failure) {
        EXPECT_TRUE(failure.Message() == row.message)
            << "message of " << failure.Message().size() << " code units, expected "
            << row.message.size();
    }
}

const std::u16string kSevens(kMebi, u'7');
const std::u16string kCommas(kHundredThousand, u',');

INSTANTIATE_TEST_SUITE_P(
    Messages, HugeFields,
    ::testing::Values(FieldCase{"height", kSevens, u"5", u"100",
                                u"'" + kSevens + u"' is not a valid floating point value"},
                      FieldCase{"storeys", u"3", kSevens, u"100",
                                u"''" + kSevens + u"'' is not a valid integer value"},
                      FieldCase{"capacity", u"3", u"5", kCommas,
                                u"'" + kCommas + u"' is not a valid floating point value"}));

TEST(HugeFields, ReadToTheWorkedResult) {
    EXPECT_TRUE(calc::CalculateTankVolume(kMebiZeros + u"3", std::u16string(kMebi, u' ') + u"5",
                                          u"100" + std::u16string(kMebi, u' '), 0,
                                          {u','}) == u"97,608 lt");
}

} // namespace

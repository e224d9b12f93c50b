// Texts no one types but anyone can paste: a megabyte of digits, an exponent of 100,000 digits,
// 100,000 separators. Each must be accepted or refused exactly as the reading rules say, the
// refusal must quote the text unchanged, and nothing may crash or take more than linear time
// (bench/ measures that; no test here times anything).

#include "decimal_reader.h"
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

void PrintTo(Invalid /*outcome*/, std::ostream* out) {
    *out << "invalid";
}

void PrintTo(BeyondDouble /*outcome*/, std::ostream* out) {
    *out << "beyond the double range";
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

// The cases build their texts only when they run: every test runs in a process of its own, and
// megabytes of parameters built at each start would slow down the whole suite.
using MakeText = std::u16string (*)();

struct DecimalCase {
    const char* label;
    MakeText text;
    char16_t separator;
    Outcome expected;
};

void PrintTo(const DecimalCase& row, std::ostream* out) {
    *out << row.label;
}

class HugeDecimalTexts : public ::testing::TestWithParam<DecimalCase> {};

TEST_P(HugeDecimalTexts, ReadAsTheRulesSay) {
    const DecimalCase& row = GetParam();
    EXPECT_EQ(ReadAsDouble(row.text(), row.separator), row.expected);
}

std::u16string Units(std::size_t count, char16_t unit) {
    return std::u16string(count, unit);
}

INSTANTIATE_TEST_SUITE_P(
    MebibyteOfDigits, HugeDecimalTexts,
    ::testing::Values(
        // Leading zeros leave the accumulator at zero however many there are.
        DecimalCase{"zeros, separator, 5", [] { return Units(kMebi, u'0') + u",5"; }, u',', 0.5},
        // A five a million places down scales by 10^-1048576: beyond the scaling's reach, so
        // zero, and underflow is no error.
        DecimalCase{"separator, zeros, 5", [] { return u"," + Units(kMebi, u'0') + u"5"; }, u',',
                    0.0},
        // A one and a million zeros leave the extended range while being accumulated.
        DecimalCase{"1 and zeros", [] { return u"1" + Units(kMebi, u'0'); }, u',', Invalid{}},
        DecimalCase{"minus and nines", [] { return u"-" + Units(kMebi, u'9'); }, u',', Invalid{}},
        DecimalCase{"spaces around 7",
                    [] { return Units(kMebi, u' ') + u"7" + Units(kMebi, u' '); }, u',', 7.0},
        DecimalCase{"digits then a letter", [] { return Units(kMebi, u'1') + u"x"; }, u',',
                    Invalid{}}));

INSTANTIATE_TEST_SUITE_P(
    HundredThousandDigitExponent, HugeDecimalTexts,
    ::testing::Values(
        // Zeros never bring the exponent to 500, so they are all read.
        DecimalCase{"1E zeros", [] { return u"1E" + Units(kHundredThousand, u'0'); }, u',', 1.0},
        DecimalCase{"1E zeros 5", [] { return u"1E" + Units(kHundredThousand, u'0') + u"5"; }, u',',
                    1e5},
        DecimalCase{"1E- zeros 3", [] { return u"1E-" + Units(kHundredThousand, u'0') + u"3"; },
                    u',', 0.001},
        DecimalCase{"5E+ zeros 500", [] { return u"5E+" + Units(kHundredThousand, u'0') + u"500"; },
                    u',', BeyondDouble{}},
        // Once the exponent reaches 500 the digits left over make the text invalid, even
        // for a zero.
        DecimalCase{"0E nines", [] { return u"0E" + Units(kHundredThousand, u'9'); }, u',',
                    Invalid{}},
        DecimalCase{"1E- ones", [] { return u"1E-" + Units(kHundredThousand, u'1'); }, u',',
                    Invalid{}}));

INSTANTIATE_TEST_SUITE_P(
    HundredThousandSeparators, HugeDecimalTexts,
    ::testing::Values(DecimalCase{"full stops under the full stop",
                                  [] { return Units(kHundredThousand, u'.'); }, u'.', Invalid{}},
                      DecimalCase{"1 and commas",
                                  [] { return u"1" + Units(kHundredThousand, u','); }, u',',
                                  Invalid{}},
                      DecimalCase{"digit-comma pairs",
                                  [] { return Repeat(u"5,", kHundredThousand); }, u',', Invalid{}},
                      DecimalCase{"commas under the full stop",
                                  [] { return Units(kHundredThousand, u','); }, u'.', Invalid{}},
                      DecimalCase{"one separator, then zeros",
                                  [] { return u"," + Units(kHundredThousand, u'0'); }, u',', 0.0}));

struct IntegerCase {
    const char* label;
    MakeText text;
    std::optional<std::int32_t> expected;
};

void PrintTo(const IntegerCase& row, std::ostream* out) {
    *out << row.label;
}

class HugeIntegerTexts : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(HugeIntegerTexts, ReadAsTheRulesSay) {
    EXPECT_EQ(calc::ReadInteger(GetParam().text()), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Storeys, HugeIntegerTexts,
    ::testing::Values(
        IntegerCase{"hexadecimal with a mebibyte of zeros",
                    [] { return u"$" + Units(kMebi, u'0') + u"FFFFFFFF"; }, -1},
        IntegerCase{"spaces before", [] { return Units(kMebi, u' ') + u"5"; }, 5},
        IntegerCase{"spaces after", [] { return u"5" + Units(kMebi, u' '); }, std::nullopt},
        IntegerCase{"separators", [] { return Units(kHundredThousand, u','); }, std::nullopt},
        IntegerCase{"a long exponent", [] { return u"1E" + Units(kHundredThousand, u'0'); },
                    std::nullopt}));

// The message names the field's text unchanged, however long it is.
enum class Field { Height, Storeys, Capacity };

struct FieldCase {
    const char* label;
    Field field;
    MakeText text;
    const char16_t* messageBefore;
    const char16_t* messageAfter;
};

void PrintTo(const FieldCase& row, std::ostream* out) {
    *out << row.label;
}

class HugeFields : public ::testing::TestWithParam<FieldCase> {};

TEST_P(HugeFields, AreNamedInFullByTheMessage) {
    const FieldCase& row = GetParam();
    const std::u16string text = row.text();
    const std::u16string height = row.field == Field::Height ? text : u"3";
    const std::u16string storeys = row.field == Field::Storeys ? text : u"5";
    const std::u16string capacity = row.field == Field::Capacity ? text : u"100";
    const std::u16string expected = row.messageBefore + text + row.messageAfter;
    const calc::TankVolumeResult result =
        calc::CalculateTankVolume({capacity, height, storeys, calc::RadiatorType::Panel}, {u','});
    EXPECT_EQ(result.failure.kind, calc::FailureKind::ConvertError)
        << "calculated " << result.volume.size() << " code units instead of failing";
    EXPECT_TRUE(result.failure.message == expected)
        << "message of " << result.failure.message.size() << " code units, expected "
        << expected.size();
}

INSTANTIATE_TEST_SUITE_P(
    Messages, HugeFields,
    ::testing::Values(FieldCase{"height", Field::Height, [] { return Units(kMebi, u'7'); }, u"'",
                                u"' is not a valid floating point value"},
                      FieldCase{"storeys", Field::Storeys, [] { return Units(kMebi, u'7'); }, u"''",
                                u"'' is not a valid integer value"},
                      FieldCase{"capacity", Field::Capacity,
                                [] { return Units(kHundredThousand, u','); }, u"'",
                                u"' is not a valid floating point value"}));

TEST(HugeFields, ReadToTheWorkedResult) {
    EXPECT_TRUE(calc::CalculateTankVolume({.capacity = u"100" + Units(kMebi, u' '),
                                           .height = Units(kMebi, u'0') + u"3",
                                           .storeys = Units(kMebi, u' ') + u"5",
                                           .radiator = calc::RadiatorType::Panel},
                                          {u','})
                    .volume == u"97,608 lt");
}

} // namespace

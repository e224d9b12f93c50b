/*
 * Checks how one line of batch input is turned into the inputs of a calculation. ParseBatchLine
 * yields a variant: either TankVolumeInputs, with the first three fields as UTF-16 text and the
 * last as a radiator type, or a BatchLineError with the reason. Numbers are not judged at this
 * stage, so odd spaces and empty number fields pass through for the calculation to accept or
 * refuse. ParseRadiator is also tested alone, with the spellings it takes and those it turns down.
 */
#include "batch.h"
#include "options.h"
#include "tank_volume.h"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace {

// A text for the radiator field and the type it should give; nullopt means the text is no known
// name.
struct RadiatorCase {
    std::u16string text;
    std::optional<calc::RadiatorType> index;
};

// GoogleTest finds this overload by argument lookup and uses it to show the parameter when a case
// fails.
void PrintTo(const RadiatorCase& value, std::ostream* os) {
    *os << testing::PrintToString(value.text);
}

class RadiatorNames : public testing::TestWithParam<RadiatorCase> {};

TEST_P(RadiatorNames, MapToSelectorItem) {
    EXPECT_EQ(cli::ParseRadiator(GetParam().text), GetParam().index);
}

constexpr auto kPanel = calc::RadiatorType::Panel;
constexpr auto kCast = calc::RadiatorType::CastSectional;

// The whole text has to match: nothing is trimmed, and "00" or "pan" is not taken for a near
// match. Upper and lower case are both accepted, but "dökum", with only one of its two umlauts, is
// neither of the accepted spellings.
INSTANTIATE_TEST_SUITE_P(
    Cli, RadiatorNames,
    testing::Values(RadiatorCase{u"0", kPanel}, RadiatorCase{u"panel", kPanel},
                    RadiatorCase{u"PANEL", kPanel}, RadiatorCase{u"Panel", kPanel},
                    RadiatorCase{u"1", kCast}, RadiatorCase{u"dokum", kCast},
                    RadiatorCase{u"DOKUM", kCast}, RadiatorCase{u"d\u00F6k\u00FCm", kCast},
                    RadiatorCase{u"D\u00D6K\u00DCM", kCast},
                    RadiatorCase{u"D\u00F6k\u00FCm", kCast}, RadiatorCase{u"", std::nullopt},
                    RadiatorCase{u"2", std::nullopt}, RadiatorCase{u"-1", std::nullopt},
                    RadiatorCase{u"00", std::nullopt}, RadiatorCase{u" panel", std::nullopt},
                    RadiatorCase{u"panel ", std::nullopt}, RadiatorCase{u"pan", std::nullopt},
                    RadiatorCase{u"d\u00F6kum", std::nullopt}));

TEST(CliBatchLine, SplitsFourFieldsKeepingTheirTextUnchanged) {
    const auto parsed = cli::ParseBatchLine(" 100 \t2,8\t-3\tD\xC3\x96K\xC3\x9CM");
    // std::get throws when the variant holds the other alternative, so the test stops here if the
    // line was refused.
    ASSERT_TRUE(std::holds_alternative<calc::TankVolumeInputs>(parsed));
    EXPECT_EQ(std::get<calc::TankVolumeInputs>(parsed),
              (calc::TankVolumeInputs{u" 100 ", u"2,8", u"-3", kCast}));
}

TEST(CliBatchLine, DecodesUtf8FieldsToUtf16) {
    // The four-byte sequence becomes a surrogate pair in UTF-16. The two tabs in a row make an
    // empty storeys field, which still counts as one of the four.
    const auto parsed = cli::ParseBatchLine("\xC3\xA7\t\xF0\x9F\x98\x80\t\t0");
    ASSERT_TRUE(std::holds_alternative<calc::TankVolumeInputs>(parsed));
    EXPECT_EQ(std::get<calc::TankVolumeInputs>(parsed),
              (calc::TankVolumeInputs{u"\u00E7", u"\U0001F600", u"", kPanel}));
}

TEST(CliBatchLine, DropsOneCarriageReturnAtTheEndOnly) {
    // Were the carriage return kept, the last field would be "panel\r", which is no known radiator
    // name.
    const auto crlf = cli::ParseBatchLine("100\t3\t5\tpanel\r");
    ASSERT_TRUE(std::holds_alternative<calc::TankVolumeInputs>(crlf));
    EXPECT_EQ(std::get<calc::TankVolumeInputs>(crlf),
              (calc::TankVolumeInputs{u"100", u"3", u"5", kPanel}));

    // A carriage return inside the line is part of a field and reaches the calculation.
    const auto inside = cli::ParseBatchLine("1\r00\t3\t5\t1\r");
    ASSERT_TRUE(std::holds_alternative<calc::TankVolumeInputs>(inside));
    EXPECT_EQ(std::get<calc::TankVolumeInputs>(inside).capacity, u"1\r00");

    // Two of them: the second one stays in the radiator field, which is then unknown.
    EXPECT_TRUE(std::holds_alternative<cli::BatchLineError>(cli::ParseBatchLine("1\t3\t5\t1\r\r")));
}

// The name becomes the last part of the test's name, so it must be unique in the table and made of
// letters and digits.
struct BadLineCase {
    std::string name;
    std::string line;
    std::string message;
};

void PrintTo(const BadLineCase& value, std::ostream* os) {
    *os << value.name;
}

class CliBadBatchLines : public testing::TestWithParam<BadLineCase> {};

TEST_P(CliBadBatchLines, AreReportedWithTheReason) {
    const auto parsed = cli::ParseBatchLine(GetParam().line);
    ASSERT_TRUE(std::holds_alternative<cli::BatchLineError>(parsed));
    EXPECT_EQ(std::get<cli::BatchLineError>(parsed).message, GetParam().message);
}

// The number of fields found is appended to this by each case.
const std::string kFieldCount =
    "expected 4 tab-separated fields (CAPACITY, HEIGHT, STOREYS, RADIATOR), found ";

// The count is the number of tabs plus one: an empty line has 1 field, a tab after the fourth
// field makes 5, and six tabs alone make 7. The radiator cases have exactly four fields, so that
// the name itself is what gets refused.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliBadBatchLines,
    testing::Values(
        BadLineCase{"Empty", "", kFieldCount + "1"},
        BadLineCase{"OnlyCarriageReturn", "\r", kFieldCount + "1"},
        BadLineCase{"ThreeFields", "100\t3\t5", kFieldCount + "3"},
        BadLineCase{"FiveFields", "100\t3\t5\t0\tx", kFieldCount + "5"},
        BadLineCase{"TrailingTab", "100\t3\t5\t0\t", kFieldCount + "5"},
        BadLineCase{"SpacesInsteadOfTabs", "100 3 5 0", kFieldCount + "1"},
        BadLineCase{"OnlyTabs", "\t\t\t\t\t\t", kFieldCount + "7"},
        BadLineCase{"Latin1Byte", "100\t3\t5\td\xF6k\xFCm", "the line is not valid UTF-8"},
        BadLineCase{"TruncatedSequence", "100\t3\t5\t0\xC3", "the line is not valid UTF-8"},
        BadLineCase{"EncodedSurrogate", "\xED\xA0\x80\t3\t5\t0", "the line is not valid UTF-8"},
        BadLineCase{"Overlong", "\xC0\xAF\t3\t5\t0", "the line is not valid UTF-8"},
        // Invalid UTF-8 is named before the field count, which cannot be trusted then.
        BadLineCase{"BadUtf8AndFieldCount", "\xFF", "the line is not valid UTF-8"},
        BadLineCase{
            "UnknownRadiator", "100\t3\t5\tdemir",
            "unknown radiator type 'demir' (expected 0 or panel, 1 or dokum/d\xC3\xB6k\xC3\xBCm)"},
        BadLineCase{
            "EmptyRadiator", "100\t3\t5\t",
            "unknown radiator type '' (expected 0 or panel, 1 or dokum/d\xC3\xB6k\xC3\xBCm)"}),
    [](const testing::TestParamInfo<BadLineCase>& info) { return info.param.name; });

} // namespace

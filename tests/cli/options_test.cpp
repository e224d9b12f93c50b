/*
 * Runs argument lists through cli::ParseOptions and checks which side of the returned variant
 * comes back, Options or UsageError. Two tables drive two parameterised tests, one comparing the
 * whole Options value and one the exact message. Together the cases fix the order of the parsing:
 * arguments are taken from left to right, a help or version request or an error ends the reading,
 * and the operands are counted only after that. Operand texts are not interpreted here, so an
 * empty string or a lone dash passes as a value.
 */
#include "options.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace {

// Gives both tests one spelled-out result type. The views in args point at string literals in the
// tables, so they stay valid for the whole run.
std::variant<cli::Options, cli::UsageError> Parse(const std::vector<std::string_view>& args) {
    return cli::ParseOptions(args);
}

using Operands = std::vector<std::string>;

// The expected value is written in the order mode, separator, operands, explain flag. Empty braces
// for the separator mean that none was given, and a case without the fourth item expects no
// --explain.
struct AcceptedCase {
    std::string name;
    std::vector<std::string_view> args;
    cli::Options expected;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; otherwise it
// would fall back to dumping the struct's bytes.
void PrintTo(const AcceptedCase& value, std::ostream* os) {
    *os << value.name;
}

class CliAcceptedCommandLines : public testing::TestWithParam<AcceptedCase> {};

TEST_P(CliAcceptedCommandLines, GiveTheModeSeparatorAndOperands) {
    const auto parsed = Parse(GetParam().args);
    // The streamed text is evaluated only when the assertion fails, which is when the variant
    // holds a UsageError and this std::get can succeed.
    ASSERT_TRUE(std::holds_alternative<cli::Options>(parsed))
        << std::get<cli::UsageError>(parsed).message;
    EXPECT_EQ(std::get<cli::Options>(parsed), GetParam().expected);
}

using cli::Mode;

// After the first "--" nothing is an option any more, so a later "--batch", "-h" or even a second
// "--" becomes an operand. The bytes D9 AB are the UTF-8 form of U+066B, showing that a separator
// is one character and not one byte. --help with a single operand is accepted because the operand
// count is not checked then, and --version hides the unknown option behind it. Case names become
// part of the test names, so they must be unique and use only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliAcceptedCommandLines,
    testing::Values(
        AcceptedCase{"Single", {"100", "3", "5", "0"}, {Mode::Single, {}, {"100", "3", "5", "0"}}},
        AcceptedCase{"Separator",
                     {"--separator", ",", "100", "3", "5", "0"},
                     {Mode::Single, u',', {"100", "3", "5", "0"}}},
        AcceptedCase{"SeparatorWithEquals",
                     {"--separator=.", "100", "3", "5", "0"},
                     {Mode::Single, u'.', {"100", "3", "5", "0"}}},
        AcceptedCase{"SeparatorAfterOperands",
                     {"100", "3", "5", "0", "--separator", ","},
                     {Mode::Single, u',', {"100", "3", "5", "0"}}},
        AcceptedCase{"NonAsciiSeparator",
                     {"--separator", "\xD9\xAB", "1", "2", "3", "0"},
                     {Mode::Single, u'\u066B', {"1", "2", "3", "0"}}},
        AcceptedCase{"LastSeparatorCounts",
                     {"--separator", ",", "--separator=.", "1", "2", "3", "0"},
                     {Mode::Single, u'.', {"1", "2", "3", "0"}}},
        AcceptedCase{"DoubleDashEndsOptions",
                     {"--", "100", "3", "-10", "0"},
                     {Mode::Single, {}, {"100", "3", "-10", "0"}}},
        AcceptedCase{"OptionsBeforeDoubleDash",
                     {"--separator", ",", "--", "-1", "--batch", "--", "-h"},
                     {Mode::Single, u',', {"-1", "--batch", "--", "-h"}}},
        AcceptedCase{"LoneDashAndEmptyAreValues",
                     {"-", "", "5", "panel"},
                     {Mode::Single, {}, {"-", "", "5", "panel"}}},
        AcceptedCase{"Batch", {"--batch"}, {Mode::Batch, {}, {}}},
        AcceptedCase{"Explain",
                     {"100", "--explain", "3", "5", "0"},
                     {Mode::Single, {}, {"100", "3", "5", "0"}, true}},
        AcceptedCase{"BatchExplain", {"--explain", "--batch"}, {Mode::Batch, {}, {}, true}},
        AcceptedCase{
            "BatchWithSeparator", {"--separator", ",", "--batch"}, {Mode::Batch, u',', {}}},
        AcceptedCase{"Help", {"--help"}, {Mode::Help, {}, {}}},
        AcceptedCase{"ShortHelp", {"-h"}, {Mode::Help, {}, {}}},
        AcceptedCase{"HelpWinsOverMissingOperands", {"1", "--help"}, {Mode::Help, {}, {}}},
        AcceptedCase{"Version", {"--version", "--bogus"}, {Mode::Version, {}, {}}}),
    [](const testing::TestParamInfo<AcceptedCase>& info) { return info.param.name; });

// The message is the bare text from the parser; the program name and the help hint are added
// later, when the tool prints it.
struct RejectedCase {
    std::string name;
    std::vector<std::string_view> args;
    std::string message;
};

void PrintTo(const RejectedCase& value, std::ostream* os) {
    *os << value.name;
}

class CliRejectedCommandLines : public testing::TestWithParam<RejectedCase> {};

TEST_P(CliRejectedCommandLines, SayWhatIsWrong) {
    const auto parsed = Parse(GetParam().args);
    // ASSERT leaves the test here, since std::get on the wrong alternative would throw and hide
    // which case accepted its arguments.
    ASSERT_TRUE(std::holds_alternative<cli::UsageError>(parsed));
    EXPECT_EQ(std::get<cli::UsageError>(parsed).message, GetParam().message);
}

// A value starting with '-' and a digit is still taken for an option, hence the hint about "--".
// Several separator cases pass no operands at all, so the bad separator must be reported before
// the missing arguments. The byte cases each fail differently: "o\xCC\x88" is o plus U+0308, two
// code points although it shows as one letter; F0 9F 98 80 is U+1F600, above FFFF and so too large
// for one char16_t; a lone E7 starts a three-byte sequence that never continues. The tab is
// described and not quoted in its message.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliRejectedCommandLines,
    testing::Values(
        RejectedCase{"Nothing", {}, "missing arguments CAPACITY HEIGHT STOREYS RADIATOR"},
        RejectedCase{"TooFew",
                     {"100", "3", "5"},
                     "expected 4 arguments (CAPACITY HEIGHT STOREYS RADIATOR), got 3"},
        RejectedCase{"TooMany",
                     {"100", "3", "5", "0", "1"},
                     "expected 4 arguments (CAPACITY HEIGHT STOREYS RADIATOR), got 5"},
        RejectedCase{"OnlySeparator",
                     {"--separator", ","},
                     "missing arguments CAPACITY HEIGHT STOREYS RADIATOR"},
        RejectedCase{"NegativeWithoutDoubleDash",
                     {"100", "3", "-10", "0"},
                     "unknown option '-10' (to pass a negative value, put '--' before the values)"},
        RejectedCase{"UnknownLong", {"--bogus", "1", "2", "3", "0"}, "unknown option '--bogus'"},
        RejectedCase{"UnknownShort", {"-x"}, "unknown option '-x'"},
        RejectedCase{"OptionNamePrefix", {"--sep", ","}, "unknown option '--sep'"},
        RejectedCase{"BatchWithOperands",
                     {"--batch", "100"},
                     "--batch reads its values from standard input and takes no arguments, got "
                     "'100'"},
        RejectedCase{"SeparatorWithoutValue",
                     {"1", "2", "3", "0", "--separator"},
                     "--separator needs a value, one character such as , or ."},
        RejectedCase{"SeparatorEmpty",
                     {"--separator=", "1", "2", "3", "0"},
                     "--separator needs one character, got an empty value"},
        RejectedCase{"SeparatorTwoCharacters",
                     {"--separator", ",,", "1", "2", "3", "0"},
                     "--separator takes exactly one character, got ',,'"},
        RejectedCase{"SeparatorCombiningSequence",
                     {"--separator", "o\xCC\x88", "1", "2", "3", "0"},
                     "--separator takes exactly one character, got 'o\xCC\x88'"},
        RejectedCase{"SeparatorOutsideBmp",
                     {"--separator", "\xF0\x9F\x98\x80", "1", "2", "3", "0"},
                     "--separator: '\xF0\x9F\x98\x80' is outside the Basic Multilingual Plane and "
                     "cannot be a decimal separator"},
        RejectedCase{"SeparatorInvalidUtf8",
                     {"--separator", "\xE7", "1", "2", "3", "0"},
                     "--separator: the value is not valid UTF-8"},
        RejectedCase{"SeparatorDigit",
                     {"--separator", "5"},
                     "--separator: '5' cannot be a decimal separator, it is already part of how "
                     "numbers are written"},
        RejectedCase{"SeparatorMinus",
                     {"--separator=-"},
                     "--separator: '-' cannot be a decimal separator, it is already part of how "
                     "numbers are written"},
        RejectedCase{"SeparatorExponent",
                     {"--separator=E"},
                     "--separator: 'E' cannot be a decimal separator, it is already part of how "
                     "numbers are written"},
        RejectedCase{"SeparatorSpace",
                     {"--separator", " "},
                     "--separator: ' ' cannot be a decimal separator, it is already part of how "
                     "numbers are written"},
        RejectedCase{"SeparatorTab",
                     {"--separator", "\t", "--batch"},
                     "--separator: a control character cannot be a decimal separator"},
        // An error stops the reading: a later --help does not hide it.
        RejectedCase{"ErrorBeforeHelp", {"--bogus", "--help"}, "unknown option '--bogus'"}),
    [](const testing::TestParamInfo<RejectedCase>& info) { return info.param.name; });

} // namespace

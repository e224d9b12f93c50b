/*
 * Runs the tool in process through RunCli for one calculation at a time and checks exit status,
 * standard output and standard error together. Status 0 comes with a result or the help text, 1
 * with a calculation that failed, and 2 with a command line that could not be used, which also
 * adds a hint about --help. The successful runs take their values and results from the shared
 * worked rows, each tried with both separators. The failing runs come from two tables, and nothing
 * may reach standard output in them.
 */
#include "run_cli.h"
#include "worked_rows.h"

#include <array>
#include <cstddef>
#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace {

using cli_test::RunCli;

using worked::WithSeparator;

// The row's radiator as a user may write it: the rows take the item's spellings in turn.
std::string RadiatorName(const worked::Row& row, std::size_t turn) {
    // The outer index is the radiator's number and the inner one the spelling. The byte escapes
    // are döküm and DÖKÜM in UTF-8. A hex escape runs on through any hex digit after it, so a
    // spelling with a letter from a to f there needs its literal split.
    constexpr std::array<std::array<std::string_view, 4>, 2> kNames = {{
        {"0", "panel", "Panel", "PANEL"},
        {"1", "dokum", "d\xC3\xB6k\xC3\xBCm", "D\xC3\x96K\xC3\x9CM"},
    }};
    // at() throws for a radiator other than 0 or 1 instead of reading past the table.
    const auto& names = kNames.at(static_cast<std::size_t>(row.radiator));
    // The turn wraps round after four spellings: turn 5 gives index 1, "panel" or "dokum".
    return std::string(names[turn % names.size()]);
}

// A worked row, by its place in the table, and the separator in force.
class CliWorkedRows : public testing::TestWithParam<std::tuple<std::size_t, char>> {};

TEST_P(CliWorkedRows, PrintWhatTheResultFieldShows) {
    const auto& [index, separator] = GetParam();
    const worked::Row& row = worked::kRows.at(index);
    // The arguments are string views, which a single char cannot become, so the separator is
    // wrapped in a string.
    const std::string sep(1, separator);
    // Only the two decimal texts are rewritten for the separator; the storeys are a whole number
    // and pass unchanged.
    const std::string capacity = WithSeparator(row.capacity, separator);
    const std::string height = WithSeparator(row.height, separator);
    const std::string radiator = RadiatorName(row, index);
    const auto outcome =
        RunCli({"--separator", sep, "--", capacity, height, row.storeys, radiator});
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, WithSeparator(row.volume, separator) + "\n");
    EXPECT_EQ(outcome.err, "");
}

INSTANTIATE_TEST_SUITE_P(Cli, CliWorkedRows,
                         testing::Combine(testing::Range<std::size_t>(0, worked::kRows.size()),
                                          testing::Values(',', '.')),
                         [](const testing::TestParamInfo<CliWorkedRows::ParamType>& info) {
                             // The separator is spelled out because GoogleTest allows no
                             // punctuation in test names: the fourth row gives Row3Comma and
                             // Row3Dot.
                             return "Row" + std::to_string(std::get<0>(info.param)) +
                                    (std::get<1>(info.param) == ',' ? "Comma" : "Dot");
                         });

TEST(CliSingle, AllowsSpacesAroundTheDecimalTexts) {
    // Capacity and height may carry spaces on either side. The storeys may not, as the case
    // StoreysWithTrailingSpace shows.
    EXPECT_EQ(RunCli({"--separator", ",", "100 ", " 3", "5", "1"}).out, "141,12 lt\n");
}

TEST(CliSeparator, ComesFromTheLocaleUnlessGiven) {
    // The last argument of RunCli stands for the locale's separator. The first two runs follow it,
    // and the third overrides a comma locale with the option.
    EXPECT_EQ(RunCli({"24", "2,8", "3", "0"}, "", u',').out, "19,0084608 lt\n");
    EXPECT_EQ(RunCli({"24", "2.8", "3", "0"}, "", u'.').out, "19.0084608 lt\n");
    EXPECT_EQ(RunCli({"--separator", ".", "24", "2.8", "3", "0"}, "", u',').out, "19.0084608 lt\n");
    // A separator outside ASCII (U+066B, the Arabic decimal separator) works like any other.
    const std::string separator = "\xD9\xAB";
    const std::string height = "2" + separator + "8";
    EXPECT_EQ(RunCli({"--separator", separator, "24", height, "3", "0"}).out,
              "19" + separator + "0084608 lt\n");
}

// The arguments are owned strings, not views, because one of them is built at run time.
struct FailureCase {
    std::string name;
    std::vector<std::string> args; // after "--separator . --"
    std::string message;
};

void PrintTo(const FailureCase& value, std::ostream* os) {
    *os << value.name;
}

class CliCalculationFailures : public testing::TestWithParam<FailureCase> {};

TEST_P(CliCalculationFailures, PrintTheMessageOnStandardErrorAndExitOne) {
    std::vector<std::string_view> args = {"--separator", ".", "--"};
    // These views borrow from the test parameter, which lives as long as the test runs.
    args.insert(args.end(), GetParam().args.begin(), GetParam().args.end());
    const auto outcome = RunCli(args);
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "genlesme-cli: " + GetParam().message + "\n");
}

// With both texts bad, the message names the height, so height is read before capacity. A 1
// followed by 309 zeros is 1E309, above the largest double of about 1.8E308 but readable as a
// number, so it ends in an overflow. 1E4933 exceeds even the 80-bit extended range of about
// 1.2E4932, and so the text itself is refused. Integer messages carry doubled quotes around the
// text, unlike the floating point ones.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliCalculationFailures,
    testing::Values(
        FailureCase{"HeightWithTheOtherSeparator",
                    {"100", "2,8", "5", "0"},
                    "'2,8' is not a valid floating point value"},
        FailureCase{"HeightNamedBeforeCapacity",
                    {"abc", "2,8", "5", "0"},
                    "'2,8' is not a valid floating point value"},
        FailureCase{"EmptyCapacity", {"", "3", "5", "0"}, "'' is not a valid floating point value"},
        FailureCase{"EmptyStoreys", {"100", "3", "", "0"}, "'''' is not a valid integer value"},
        FailureCase{
            "DecimalStoreys", {"100", "3", "5.5", "0"}, "''5.5'' is not a valid integer value"},
        FailureCase{"StoreysWithTrailingSpace",
                    {"100", "3", "5 ", "0"},
                    "''5 '' is not a valid integer value"},
        FailureCase{"CapacityOverflow",
                    {"1" + std::string(309, '0'), "3", "5", "0"},
                    "Floating point overflow"},
        FailureCase{"CapacityBeyondExtendedRange",
                    {"1E4933", "3", "5", "0"},
                    "'1E4933' is not a valid floating point value"},
        FailureCase{"NonAsciiTextQuotedUnchanged",
                    {"100", "\xC3\xBC\xC3\xA7", "5", "0"},
                    "'\xC3\xBC\xC3\xA7' is not a valid floating point value"}),
    [](const testing::TestParamInfo<FailureCase>& info) { return info.param.name; });

TEST(CliCalculationFailures, LongInvalidTextIsQuotedWhole) {
    // The text is 5002 characters long, so a message cut to a fixed length would fail the
    // comparison.
    const std::string height = "0." + std::string(5000, '1');
    const auto outcome = RunCli({"--separator", ".", "100", height, "5", "0"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.err, "genlesme-cli: '" + height + "' is not a valid floating point value\n");
}

struct UsageCase {
    std::string name;
    std::vector<std::string_view> args;
    std::string message;
};

void PrintTo(const UsageCase& value, std::ostream* os) {
    *os << value.name;
}

class CliUsageErrors : public testing::TestWithParam<UsageCase> {};

TEST_P(CliUsageErrors, ExitTwoWithAHintAndNoOutput) {
    const auto outcome = RunCli(GetParam().args);
    EXPECT_EQ(outcome.status, 2);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "genlesme-cli: " + GetParam().message +
                               "\nTry 'genlesme-cli --help' for more information.\n");
}

// "-1" stands after "--" so that it reaches the radiator check and is not refused as an option.
// Each invalid byte text breaks UTF-8 in its own way: FF never occurs in it, C3 lacks its second
// byte, 80 is a continuation without a start, and F6 and FC are ö and ü in Latin-1. These messages
// name the argument and do not repeat its bytes.
INSTANTIATE_TEST_SUITE_P(
    Cli, CliUsageErrors,
    testing::Values(
        UsageCase{
            "UnknownRadiator",
            {"100", "3", "5", "demir"},
            "unknown radiator type 'demir' (expected 0 or panel, 1 or dokum/d\xC3\xB6k\xC3\xBCm)"},
        UsageCase{
            "RadiatorOutOfRange",
            {"--", "100", "3", "5", "-1"},
            "unknown radiator type '-1' (expected 0 or panel, 1 or dokum/d\xC3\xB6k\xC3\xBCm)"},
        // The radiator is checked before the calculation could fail on the other values.
        UsageCase{
            "UnknownRadiatorAndBadValue",
            {"x", "y", "z", "2"},
            "unknown radiator type '2' (expected 0 or panel, 1 or dokum/d\xC3\xB6k\xC3\xBCm)"},
        UsageCase{"CapacityNotUtf8", {"1\xFF", "3", "5", "0"}, "CAPACITY is not valid UTF-8"},
        UsageCase{"HeightNotUtf8", {"100", "\xC3", "5", "0"}, "HEIGHT is not valid UTF-8"},
        UsageCase{"StoreysNotUtf8", {"100", "3", "\x80", "0"}, "STOREYS is not valid UTF-8"},
        UsageCase{
            "RadiatorNotUtf8", {"100", "3", "5", "d\xF6k\xFCm"}, "RADIATOR is not valid UTF-8"},
        UsageCase{"MissingArguments", {}, "missing arguments CAPACITY HEIGHT STOREYS RADIATOR"},
        UsageCase{"BadSeparator",
                  {"--separator", "ab", "1", "2", "3", "0"},
                  "--separator takes exactly one character, got 'ab'"}),
    [](const testing::TestParamInfo<UsageCase>& info) { return info.param.name; });

TEST(CliHelp, GoesToStandardOutputWithStatusZero) {
    for (const std::string_view option : {"--help", "-h"}) {
        // The lone "1" would be a usage error by itself, so this also shows that help comes before
        // the operand count.
        const auto outcome = RunCli({"1", option});
        EXPECT_EQ(outcome.status, 0);
        EXPECT_TRUE(outcome.out.starts_with(
            "Usage: genlesme-cli [OPTION]... [--] CAPACITY HEIGHT STOREYS RADIATOR\n"));
        // Only the options' spellings are looked for, so their descriptions can be reworded
        // without touching this test.
        for (const std::string_view named : {"--batch", "--tank", "--standard [VALVE:TEMP]",
                                             "--static M", "--margin BAR", "--sizes L,L,..."}) {
            EXPECT_NE(outcome.out.find(named), std::string::npos) << named;
        }
        EXPECT_EQ(outcome.err, "");
    }
}

} // namespace

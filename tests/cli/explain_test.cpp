#include "run_cli.h"
#include "worked_rows.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using cli_test::RunCli;

// The first worked row's working, with the comma as separator.
const std::string kFirstRowWorking(worked::kFirstRowWorking);

// What the rule assumes follows the steps (tests/cli/tank_test.cpp).
TEST(CliExplain, PrintsEachStepInPlaceOfTheResult) {
    const auto comma = RunCli({"--explain", "--separator", ",", "100", "3", "5", "panel"});
    EXPECT_EQ(comma.status, 0);
    EXPECT_TRUE(comma.out.starts_with(kFirstRowWorking)) << comma.out;
    EXPECT_EQ(comma.err, "");
    // The separator in force writes every number and constant.
    const auto dot = RunCli({"100", "3", "5", "0", "--explain"}, "", u'.');
    EXPECT_TRUE(dot.out.starts_with(worked::WithSeparator(kFirstRowWorking, '.'))) << dot.out;
}

TEST(CliExplain, AFailurePrintsTheStepsBeforeItThenTheMessage) {
    const auto outcome = RunCli({"--explain", "--separator", ",", "1E308", "3", "5", "dokum"});
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "Kat yüksekliği    H = 3 m\n"
                           "Kat adedi         N = 5\n"
                           "Yükseklik terimi  h = N × H / 10 = 5 × 3 / 10 = 1,5\n"
                           "Kazan kapasitesi  P = 1E308 kW\n");
    EXPECT_EQ(outcome.err, "genlesme-cli: Floating point overflow\n");
    const auto first = RunCli({"--explain", "--separator", ",", "100", "x", "5", "0"});
    EXPECT_EQ(first.status, 1);
    EXPECT_EQ(first.out, "");
    EXPECT_EQ(first.err, "genlesme-cli: 'x' is not a valid floating point value\n");
}

TEST(CliExplain, BatchAppendsTheStepValuesAsColumns) {
    const auto outcome = RunCli({"--batch", "--explain", "--separator", ","},
                                "100\t3\t5\t0\n24\t2,8\t3\t1\n100\tx\t5\t0\n100\t3\t-10\t0\n");
    EXPECT_EQ(outcome.status, 1);
    // Result, H, N, h, P, W; a failed line is as without --explain.
    EXPECT_EQ(outcome.out, "97,608 lt\t3\t5\t1,5\t100\t830\n"
                           "27,482112 lt\t2,8\t3\t0,84\t24\t288\n"
                           "error\t'x' is not a valid floating point value\n"
                           "-27,888 lt\t3\t-10\t-3\t100\t830\n");
    // Without --explain nothing follows the result.
    EXPECT_EQ(RunCli({"--batch", "--separator", ","}, "100\t3\t5\t0\n").out, "97,608 lt\n");
}

} // namespace

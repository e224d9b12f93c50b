/*
 * Tests the options that add a tank suggestion and the EN 12828 check to the calculated volume, in
 * single, explain and batch mode. Each worked row is turned into command line options by
 * RowOptions and run twice, once as a batch line for the result columns and once with --explain
 * for the expansion step. The remaining tests compare complete output for chosen inputs, including
 * the column order, a valve set too low and the messages for bad option values. Expected texts are
 * in Turkish and mostly use a decimal comma, so the runs pass the separator explicitly.
 */
#include "run_cli.h"
#include "tank_rows.h"
#include "worked_rows.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

using cli_test::RunCli;

// The options a worked row asks for, after `args`.
std::vector<std::string> RowOptions(const worked::TankRow& row, std::vector<std::string> args) {
    args.insert(args.end(), {"--separator", ",", "--tank"});
    // A "-" in a row means that the option is left out and the tool's default applies. It is never
    // passed on as a value.
    if (row.standard != "-") {
        args.insert(args.end(), {"--standard", row.standard});
    }
    if (row.staticHeight != "-") {
        args.insert(args.end(), {"--static", row.staticHeight});
    }
    if (row.margin != "-") {
        // The margin uses the joined "=" form, so the rows cover both ways of giving an option its
        // value.
        args.push_back("--margin=" + row.margin);
    }
    if (row.sizes != "-") {
        args.insert(args.end(), {"--sizes", row.sizes});
    }
    return args;
}

// The views refer to the strings in args, which outlive the call.
cli_test::Outcome RunWith(const std::vector<std::string>& args, const std::string& input = {}) {
    return RunCli(std::vector<std::string_view>(args.begin(), args.end()), input);
}

class CliTankRows : public testing::TestWithParam<worked::TankRow> {};

// Batch mode: V, then the tank and p0, then Vn and its tank when the check is asked for.
TEST_P(CliTankRows, BatchWritesTheTankAndTheCheckAfterV) {
    const worked::TankRow& row = GetParam();
    const auto outcome =
        RunWith(RowOptions(row, {"--batch"}),
                row.capacity + "\t" + row.height + "\t" + row.storeys + "\t" + row.radiator + "\n");
    // The row's volume already includes its unit, while the columns after it are bare numbers, as
    // in "97,608 lt", "100", "1,7".
    std::string expected = row.volume + "\t" + row.tank + "\t" + row.precharge;
    if (row.standard != "-") {
        expected += "\t" + row.vessel + "\t" + row.vesselTank;
    }
    EXPECT_EQ(outcome.out, expected + "\n");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.err, "");
}

// --explain shows e among the check's steps.
TEST_P(CliTankRows, ExplainShowsTheExpansion) {
    const worked::TankRow& row = GetParam();
    std::vector<std::string> args = RowOptions(row, {"--explain"});
    // The "--" keeps a row value with a leading minus from being read as an option.
    args.insert(args.end(), {"--", row.capacity, row.height, row.storeys, row.radiator});
    const auto outcome = RunWith(args);
    ASSERT_EQ(outcome.status, 0) << outcome.err;
    const std::string label = "Genleşme oranı    e = ";
    const std::size_t at = outcome.out.find(label);
    // Rows without an expansion value must not show the step at all, so finding the label there is
    // a failure.
    if (row.expansion == "-") {
        EXPECT_EQ(at, std::string::npos);
        return;
    }
    ASSERT_NE(at, std::string::npos) << outcome.out;
    // Cutting at the line end makes ends_with compare the last value of this step, after its
    // formula and inserted numbers, and not the end of the whole output.
    const std::size_t end = outcome.out.find('\n', at);
    EXPECT_TRUE(outcome.out.substr(0, end).ends_with("= " + row.expansion)) << outcome.out;
}

INSTANTIATE_TEST_SUITE_P(Worked, CliTankRows, testing::ValuesIn(worked::TankRows()));

TEST(CliTank, SingleModeAddsALineForEachOptionAfterV) {
    // The volume of 97,608 lt leads to a 100 lt tank. The precharge of 1,7 bar fits 5 storeys of 3
    // m: 15 m of water is about 1,5 bar, plus 0,2.
    EXPECT_EQ(RunCli({"--separator", ",", "100", "3", "5", "panel", "--tank"}).out,
              "97,608 lt\nKurala göre depo: 100 lt, ön basınç 1,7 bar\n");
    // --standard alone takes 3 bar and 90 °C.
    EXPECT_EQ(RunCli({"--separator", ",", "--standard", "100", "3", "5", "panel"}).out,
              "97,608 lt\nEN 12828 (3 bar, 90 °C): Vn = 147,481751750218 lt, önerilen depo "
              "150 lt, V/Vn = 0,661831032257559\n");
    // Ten storeys of 3 m give a precharge of 3,2 bar, already above the 3 bar valve. The limit of
    // 3,7 bar in the message is 0,5 above that precharge.
    const auto low =
        RunCli({"--separator", ",", "--tank", "--standard", "3:90", "250", "3", "10", "dokum"});
    EXPECT_EQ(low.out, "504 lt\nKurala göre depo: 600 lt, ön basınç 3,2 bar\n"
                       "EN 12828 (3 bar, 90 °C): yetersiz; 3 bar emniyet ventili bu bina "
                       "yüksekliği için düşük, ayarı 3,7 bardan yüksek olmalı\n"
                       "Kural 3 bar yerine 4,5 bar emniyet ventili varsayıyor\n");
    // A valve that is too low is a finding of the check, not a failure, so the status stays 0.
    EXPECT_EQ(low.status, 0);
    // The separator in force writes the numbers, and reads the options' values.
    EXPECT_EQ(RunCli({"--separator", ".", "--standard=4.5:70", "100", "3", "5", "0"}).out,
              "97.608 lt\nEN 12828 (4.5 bar, 70 °C): Vn = 49.4907551220695 lt, önerilen depo "
              "50 lt, V/Vn = 1.97224713503055\n");
}

TEST(CliTank, ExplainShowsWhatTheRuleAssumesEvenWithoutTheTank) {
    const auto outcome = RunCli({"--separator", ",", "--explain", "100", "3", "5", "0"});
    const std::vector<std::string> lines = worked::Lines(outcome.out);
    // ASSERT and not EXPECT, because the lines are indexed up to 9 below.
    ASSERT_EQ(lines.size(), 10U);
    EXPECT_EQ(lines[6], "Statik yükseklik  Hst = N × H = 15 m (kazan dairesi binanın en altında "
                        "varsayılır)");
    EXPECT_EQ(lines[9], "Kuralın ventili   psv = pe + 0,5 = 3 bar");
}

TEST(CliTank, BatchKeepsAFailingLineAndPutsTheWorkingLast) {
    const auto outcome =
        RunCli({"--batch", "--separator", ",", "--tank", "--standard", "--explain"},
               "100\t3\t5\t0\n100\tx\t5\t0\n");
    // The columns run V, tank, p0, Vn and its tank, then the working H, N, h, P and W. The failed
    // line has just its error and message, with no empty columns to fill it up.
    EXPECT_EQ(outcome.out, "97,608 lt\t100\t1,7\t147,481751750218\t150\t3\t5\t1,5\t100\t830\n"
                           "error\t'x' is not a valid floating point value\n");
    // One failed line is enough for status 1, although the other line was calculated.
    EXPECT_EQ(outcome.status, 1);
    // The check without the tank: Vn and its tank right after V.
    EXPECT_EQ(RunCli({"--batch", "--separator", ",", "--standard", "6:90"}, "250\t3\t10\t1\n").out,
              "504 lt\t354,454656060609\t400\n");
}

TEST(CliTank, BadValuesAreTurkishUsageErrors) {
    struct Bad {
        std::vector<std::string_view> args;
        std::string message;
    };
    for (const Bad& bad : {
             Bad{{"--standard", "12:90"},
                 "Emniyet ventili ayarı '12': değer 1 ile 10 bar arasında olmalı"},
             Bad{{"--standard", "3:110"},
                 "Gidiş suyu sıcaklığı '110': değer 30 ile 100 °C arasında olmalı"},
             Bad{{"--standard=3"}, "--standard: '3' VALVE:TEMP biçiminde değil (örneğin 3:90)"},
             Bad{{"--standard", "3.5:90"},
                 "Emniyet ventili ayarı '3.5': bir sayı değil; değer 1 ile 10 bar arasında olmalı"},
             Bad{{"--tank", "--margin", "1,5"},
                 "Ön basınç payı '1,5': değer 0 ile 1 bar arasında olmalı"},
             Bad{{"--tank", "--sizes", "12,8"},
                 "Depo boyları küçükten büyüğe ve tekrarsız olmalı: 12 ardından '8'"},
             Bad{{"--tank", "--static", "x"},
                 "Statik yükseklik 'x': bir sayı değil; değer 0 ile 1000 m arasında olmalı"},
             Bad{{"--static", "4"},
                 "--static yalnız --tank ya da --standard ile birlikte kullanılır"},
             Bad{{"--tank", "--sizes"}, "--sizes needs a value, sizes in litres such as 8,12,18"},
         }) {
        // With the comma in force "3.5" is no number and "1,5" is one and a half. In --sizes the
        // comma still separates entries, so "12,8" is 12 followed by 8.
        std::vector<std::string_view> args{"--separator", ","};
        args.insert(args.end(), bad.args.begin(), bad.args.end());
        args.insert(args.end(), {"100", "3", "5", "0"});
        // With the operands behind it, --sizes would take "100" as its value and the missing value
        // would go unnoticed. Dropping the four operands just added leaves the option last.
        if (bad.args.back() == "--sizes") {
            args.resize(args.size() - 4); // the value missing at the end
        }
        const auto outcome = RunCli(args);
        // The message is streamed to show which entry failed, since the loop runs them all inside
        // one test.
        EXPECT_EQ(outcome.status, 2) << bad.message;
        EXPECT_EQ(outcome.out, "");
        EXPECT_EQ(outcome.err, "genlesme-cli: " + bad.message +
                                   "\nTry 'genlesme-cli --help' for more information.\n");
    }
}

} // namespace

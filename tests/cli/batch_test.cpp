/*
 * Runs batch mode from input text to results, diagnostics and exit status. Most tests go through
 * RunCli with command-line options; those that need a failing stream or a small line limit call
 * cli::RunBatch directly. Each input line that is read gives one output line in the same order,
 * either a volume or "error", a tab and the reason, and a bad line does not stop the lines after
 * it. The status is 0 only when no line failed. Unreadable input and unwritable output end the run
 * with a message of their own.
 */
#include "batch.h"
#include "run_cli.h"
#include "worked_rows.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <ios>
#include <sstream>
#include <streambuf>
#include <string>
#include <system_error>

namespace {

using cli_test::RunCli;
using worked::WithSeparator;

const std::string kFieldCount =
    "expected 4 tab-separated fields (CAPACITY, HEIGHT, STOREYS, RADIATOR), found ";

TEST(CliBatch, WritesOneLinePerInputLineAndReportsBadLinesByNumber) {
    const std::string input = "100\t3\t5\tpanel\r\n"              // 1: CR LF
                              "24\t2,8\t3\t0\n"                   // 2
                              "\n"                                // 3: empty
                              "100\t2.8\t5\t0\n"                  // 4: calculation failure
                              "100\t3\t5\n"                       // 5: three fields
                              "\xFF\t3\t5\t0\r\n"                 // 6: not UTF-8
                              "1\t1\t1\tdemir\n"                  // 7: unknown radiator
                              "100\t3\t-10\tD\xC3\x96K\xC3\x9CM"; // 8: no final line feed
    const auto outcome = RunCli({"--batch", "--separator", ","}, input);
    // One bad line is enough for status 1, even though three of the eight gave a volume.
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "97,608 lt\n"
                           "19,0084608 lt\n"
                           "error\t" +
                               kFieldCount +
                               "1\n"
                               "error\t'2.8' is not a valid floating point value\n"
                               "error\t" +
                               kFieldCount +
                               "3\n"
                               "error\tthe line is not valid UTF-8\n"
                               "error\tunknown radiator type 'demir' (expected 0 or panel, 1 or "
                               "dokum/d\xC3\xB6k\xC3\xBCm)\n"
                               "-40,32 lt\n");
    // Calculation failures are data and stay in the output; malformed lines are also diagnosed.
    EXPECT_EQ(outcome.err, "genlesme-cli: line 3: " + kFieldCount +
                               "1\n"
                               "genlesme-cli: line 5: " +
                               kFieldCount +
                               "3\n"
                               "genlesme-cli: line 6: the line is not valid UTF-8\n"
                               "genlesme-cli: line 7: unknown radiator type 'demir' (expected 0 or "
                               "panel, 1 or dokum/d\xC3\xB6k\xC3\xBCm)\n");
}

TEST(CliBatch, SkipsAByteOrderMarkAtTheStartOnly) {
    const std::string mark = "\xEF\xBB\xBF";
    const auto outcome =
        RunCli({"--batch", "--separator", ","}, mark + "100\t3\t5\t0\r\n" + mark + "1\t1\t1\t0\n");
    EXPECT_EQ(outcome.out,
              "97,608 lt\nerror\t'" + mark + "1' is not a valid floating point value\n");
}

TEST(CliBatch, ShowsControlCharactersOfTheInputEscaped) {
    // Escape sequences such as these can retitle or clear a terminal that shows the output. Each
    // control byte is therefore written as visible text, ESC as the four characters \x1B, in the
    // results and the diagnostics alike.
    const auto outcome =
        RunCli({"--batch", "--separator", ","}, "1\x1B]0;pwned\x07\t3\t5\t0\n1\t3\t5\tx\x1B[2J\n");
    EXPECT_EQ(outcome.out, "error\t'1\\x1B]0;pwned\\x07' is not a valid floating point value\n"
                           "error\tunknown radiator type 'x\\x1B[2J' (expected 0 or panel, 1 or "
                           "dokum/d\xC3\xB6k\xC3\xBCm)\n");
    EXPECT_EQ(outcome.err, "genlesme-cli: line 2: unknown radiator type 'x\\x1B[2J' (expected 0 "
                           "or panel, 1 or dokum/d\xC3\xB6k\xC3\xBCm)\n");
}

// A stream buffer whose source fails as a read(2) on a directory does.
class FailingBuffer : public std::streambuf {
protected:
    // Called by the stream when it needs more input; here the very first read throws.
    int_type underflow() override {
        throw std::ios_base::failure("basic_filebuf::underflow error reading the file",
                                     std::error_code(EISDIR, std::generic_category()));
    }
};

TEST(CliBatch, SaysInItsOwnWordsWhenTheInputCannotBeRead) {
    FailingBuffer buffer;
    std::istream in(&buffer);
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(cli::RunBatch({.in = in, .out = out, .err = err}, calc::TFormatSettings{u','}), 1);
    EXPECT_EQ(out.str(), "");
    // Only the error code's message is shown. The text given to the exception,
    // "basic_filebuf::underflow...", must not appear.
    EXPECT_EQ(err.str(), "genlesme-cli: cannot read standard input: " +
                             std::make_error_code(std::errc::is_a_directory).message() + "\n");
}

TEST(CliBatch, ExitsZeroWhenEveryLineWorks) {
    const auto outcome = RunCli({"--batch"}, "1\t1\t1\t0\n35\t3\t10\t1\n", u',');
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "0,585648 lt\n70,56 lt\n");
    EXPECT_EQ(outcome.err, "");
}

TEST(CliBatch, ExitsOneWhenOnlyTheCalculationFails) {
    // A 1 with 309 zeros is 1E309, past the largest double of about 1.8E308. The line itself is
    // well formed, so the error stream stays empty and the status alone tells of the failure
    // outside the results.
    const auto outcome = RunCli({"--batch"}, "1" + std::string(309, '0') + "\t3\t5\t0\n", u',');
    EXPECT_EQ(outcome.status, 1);
    EXPECT_EQ(outcome.out, "error\tFloating point overflow\n");
    EXPECT_EQ(outcome.err, "");
}

// The worked rows as one input, one line each, the radiator as the selector's item.
TEST(CliBatch, GivesTheWorkedResultsLineByLine) {
    for (const char separator : {',', '.'}) {
        std::string input;
        std::string expected;
        for (const worked::Row& row : worked::kRows) {
            // The storeys are whole numbers and are the one text field without a separator to
            // replace.
            input += WithSeparator(row.capacity, separator) + '\t' +
                     WithSeparator(row.height, separator) + '\t' + std::string(row.storeys) + '\t' +
                     std::to_string(row.radiator) + '\n';
            expected += WithSeparator(row.volume, separator) + '\n';
        }
        const auto outcome = RunCli({"--batch", "--separator", std::string(1, separator)}, input);
        EXPECT_EQ(outcome.status, 0) << separator;
        EXPECT_EQ(outcome.out, expected) << separator;
        EXPECT_EQ(outcome.err, "") << separator;
    }
}

// No input means no lines at all, unlike a lone line feed, which is an empty line and gives an
// error.
TEST(CliBatch, EmptyInputGivesNoOutput) {
    const auto outcome = RunCli({"--batch"}, "");
    EXPECT_EQ(outcome.status, 0);
    EXPECT_EQ(outcome.out, "");
    EXPECT_EQ(outcome.err, "");
}

TEST(CliBatch, AnOverlongLineBecomesOneErrorLine) {
    // The first line has 46 bytes, 40 digits and 6 more, against a limit of 32. Reading must
    // resume at the line after it, and the rest of the long line must not turn up as a line of its
    // own.
    std::istringstream in(std::string(40, '1') + "\t3\t5\t0\n100\t3\t5\t0\n");
    std::ostringstream out;
    std::ostringstream err;
    EXPECT_EQ(cli::RunBatch({.in = in, .out = out, .err = err}, calc::TFormatSettings{u','},
                            {.maxLineBytes = 32}),
              1);
    EXPECT_EQ(out.str(), "error\tthe line is longer than 32 bytes\n97,608 lt\n");
    EXPECT_EQ(err.str(), "genlesme-cli: line 1: the line is longer than 32 bytes\n");
}

TEST(CliBatch, StopsWhenTheOutputCannotBeWritten) {
    // Each line is 10 bytes, so the input is 200000 bytes long and the limit checked at the end is
    // 20000. A shorter input could be read to its end before the first piece of output was
    // written.
    std::string input;
    for (int i = 0; i < 20000; ++i) {
        input += "100\t3\t5\t0\n";
    }
    std::istringstream in(input);
    std::ostream out(nullptr); // every write fails
    std::ostringstream err;
    EXPECT_EQ(cli::RunBatch({.in = in, .out = out, .err = err}, calc::TFormatSettings{u','}), 1);
    // The failure is reported once, not for every result that was lost.
    EXPECT_EQ(err.str(), "genlesme-cli: cannot write the results to standard output\n");
    // The results go out a few kilobytes at a time; the first failed piece ends the run.
    EXPECT_LT(in.tellg(), static_cast<std::streamoff>(input.size() / 10))
        << "should stop reading soon after the output fails";
}

} // namespace

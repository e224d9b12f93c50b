#include "line_reader.h"

#include <gtest/gtest.h>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using Read = std::pair<cli::ReadStatus, std::string>;

std::vector<Read> ReadAll(const std::string& input, std::size_t maxBytes) {
    std::istringstream in(input);
    std::vector<Read> reads;
    std::string line;
    for (;;) {
        const cli::ReadStatus status = cli::ReadLine(in, line, maxBytes);
        if (status == cli::ReadStatus::End) {
            return reads;
        }
        reads.emplace_back(status, line);
        EXPECT_LE(line.capacity(), 2 * maxBytes + 15) << "memory not bounded";
    }
}

constexpr auto kLine = cli::ReadStatus::Line;
constexpr auto kTooLong = cli::ReadStatus::TooLong;

TEST(CliLineReader, SplitsAtLineFeedsOnly) {
    EXPECT_EQ(ReadAll("a\tb\r\n\nc", 100),
              (std::vector<Read>{{kLine, "a\tb\r"}, {kLine, ""}, {kLine, "c"}}));
    EXPECT_EQ(ReadAll("a\n", 100), (std::vector<Read>{{kLine, "a"}}));
    EXPECT_EQ(ReadAll("\n", 100), (std::vector<Read>{{kLine, ""}}));
    EXPECT_TRUE(ReadAll("", 100).empty());
}

TEST(CliLineReader, KeepsNulBytesAndLonelyCarriageReturns) {
    EXPECT_EQ(ReadAll(std::string("a\0b\rc\n", 6), 100),
              (std::vector<Read>{{kLine, std::string("a\0b\rc", 5)}}));
}

TEST(CliLineReader, DropsAnOverlongLineAndGoesOnWithTheNext) {
    EXPECT_EQ(ReadAll("12345\n123456\n1234567890123456789012345\n1", 5),
              (std::vector<Read>{{kLine, "12345"}, {kTooLong, ""}, {kTooLong, ""}, {kLine, "1"}}));
    EXPECT_EQ(ReadAll(std::string(100000, 'x'), 64), (std::vector<Read>{{kTooLong, ""}}));
}

} // namespace

/*
 * Checks how cli::LineReader cuts a stream into lines under a byte limit. The splitting tests go
 * through ReadAll, which reads one text from a string stream and again from PiecewiseBuffer at
 * several refill sizes, so an expected list has to hold however the bytes arrive. Each read
 * becomes a pair of status and text, and End closes the list without being stored. The last two
 * tests drive a reader directly, to look at its state between reads and at a stream buffer that
 * throws.
 */
#include "line_reader.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

using Read = std::pair<cli::ReadStatus, std::string>;

// A buffer that hands its text out `piece` bytes per refill, as a pipe delivers it; with
// piece 0 it keeps nothing read ahead at all and gives one character per call.
class PiecewiseBuffer : public std::streambuf {
public:
    PiecewiseBuffer(std::string text, std::size_t piece) : text_(std::move(text)), piece_(piece) {}

protected:
    // With piece 0 no get area is set, so the stream has to call back for each character. This
    // call only looks at the character; moving past it is left to uflow.
    int_type underflow() override {
        if (next_ >= text_.size()) {
            return traits_type::eof();
        }
        if (piece_ == 0) {
            // to_int_type keeps a byte such as 0xFF distinct from eof, which a plain char
            // conversion might not.
            return traits_type::to_int_type(text_[next_]);
        }
        char* const begin = text_.data() + next_;
        // next_ marks the end of what was handed out, not the reading position: 5 bytes with piece
        // 2 take it to 2, 4, then 5. The get area points into text_, so text_ must not change
        // while reading goes on.
        next_ = std::min(text_.size(), next_ + piece_);
        setg(begin, begin, text_.data() + next_);
        return traits_type::to_int_type(*begin);
    }
    // The inherited uflow advances the get pointer after underflow, which needs a get area. Piece
    // 0 has none, so next_ is advanced here instead.
    int_type uflow() override {
        if (piece_ != 0) {
            return std::streambuf::uflow();
        }
        const int_type c = underflow();
        if (!traits_type::eq_int_type(c, traits_type::eof())) {
            ++next_;
        }
        return c;
    }

private:
    std::string text_;
    std::size_t piece_;
    std::size_t next_ = 0;
};

// Reads all lines, from a string stream and from piecewise buffers of several sizes, and
// checks that all give the same.
std::vector<Read> ReadAll(const std::string& input, std::size_t maxBytes) {
    const auto readFrom = [maxBytes](std::istream& in) {
        cli::LineReader reader(in, maxBytes);
        std::vector<Read> reads;
        for (;;) {
            const cli::ReadStatus status = reader.Next();
            if (status == cli::ReadStatus::End) {
                // Running out of lines must leave the stream itself at end of file, not merely
                // stop the reader.
                EXPECT_TRUE(in.eof());
                return reads;
            }
            // The text of an overlong line is not compared; an empty string stands in its place.
            reads.emplace_back(status, status == cli::ReadStatus::Line ? reader.Line() : "");
        }
    };
    std::istringstream whole(input);
    std::vector<Read> reads = readFrom(whole);
    // Small pieces put refill borders inside lines and next to line feeds. Sizes 0 and 1 differ: 1
    // still has a one-byte get area.
    for (const std::size_t piece : {0, 1, 2, 3, 7}) {
        PiecewiseBuffer buffer(input, piece);
        std::istream in(&buffer);
        EXPECT_EQ(readFrom(in), reads) << "read " << piece << " bytes at a time";
    }
    return reads;
}

constexpr auto kLine = cli::ReadStatus::Line;
constexpr auto kTooLong = cli::ReadStatus::TooLong;

TEST(CliLineReader, SplitsAtLineFeedsOnly) {
    EXPECT_EQ(ReadAll("a\tb\r\n\nc", 100),
              (std::vector<Read>{{kLine, "a\tb\r"}, {kLine, ""}, {kLine, "c"}}));
    // A final line feed ends its line and does not open another, empty one.
    EXPECT_EQ(ReadAll("a\n", 100), (std::vector<Read>{{kLine, "a"}}));
    EXPECT_EQ(ReadAll("\n", 100), (std::vector<Read>{{kLine, ""}}));
    EXPECT_TRUE(ReadAll("", 100).empty());
}

TEST(CliLineReader, KeepsNulBytesAndLonelyCarriageReturns) {
    // The explicit length 6 is needed because a string built from the bare literal would stop at
    // the NUL.
    EXPECT_EQ(ReadAll(std::string("a\0b\rc\n", 6), 100),
              (std::vector<Read>{{kLine, std::string("a\0b\rc", 5)}}));
}

TEST(CliLineReader, DropsAnOverlongLineAndGoesOnWithTheNext) {
    // The limit leaves out the line feed: five digits fit in 5, six do not. The 25-digit line
    // gives one TooLong, not one for every 5 bytes.
    EXPECT_EQ(ReadAll("12345\n123456\n1234567890123456789012345\n1", 5),
              (std::vector<Read>{{kLine, "12345"}, {kTooLong, ""}, {kTooLong, ""}, {kLine, "1"}}));
    EXPECT_EQ(ReadAll(std::string(100000, 'x'), 64), (std::vector<Read>{{kTooLong, ""}}));
    EXPECT_EQ(ReadAll("12345", 5), (std::vector<Read>{{kLine, "12345"}}));
    EXPECT_EQ(ReadAll("x\n\n", 0), (std::vector<Read>{{kTooLong, ""}, {kLine, ""}}));
}

TEST(CliLineReader, TellsWhetherMoreInputIsReady) {
    std::istringstream in("one\ntwo\nthree");
    cli::LineReader reader(in, 100);
    ASSERT_EQ(reader.Next(), kLine);
    EXPECT_EQ(reader.Line(), "one");
    EXPECT_TRUE(reader.InputPending());
    ASSERT_EQ(reader.Next(), kLine);
    ASSERT_EQ(reader.Next(), kLine);
    EXPECT_EQ(reader.Line(), "three");
    EXPECT_FALSE(reader.InputPending());
    EXPECT_EQ(reader.Next(), cli::ReadStatus::End);
}

TEST(CliLineReader, ReadErrorsOfTheBufferPropagate) {
    // A buffer whose every read fails, like a file descriptor that cannot be read.
    struct FailingBuffer : std::streambuf {
        // With the default exception mask, istream's own input functions catch this and only set
        // badbit. The test requires the exception itself to reach the caller of Next.
        int_type underflow() override { throw std::runtime_error("read failed"); }
    } buffer;
    std::istream in(&buffer);
    cli::LineReader reader(in, 100);
    EXPECT_THROW(static_cast<void>(reader.Next()), std::runtime_error);
}

} // namespace

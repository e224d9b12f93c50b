#pragma once

#include <cstddef>
#include <istream>
#include <string>
#include <string_view>

namespace cli {

enum class ReadStatus {
    Line,    // Line() holds the next line, without its line feed
    TooLong, // the next line was longer than the limit; it was read to its end and dropped
    End,     // nothing more to read
};

// The longest batch line kept. Real lines are a few dozen bytes; the limit only keeps a
// runaway input without line feeds from taking all memory, while leaving room for numbers
// written out with thousands of digits.
inline constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

// Reads lines from an input stream into a buffer of its own, taking from the stream at each
// refill what its buffer holds ready (at least one byte), so that a line fed alone is answered
// without waiting for the next. A line that lies whole in the buffer is searched for its line
// feed at once and handed out in place, without a copy; only a line across refills is
// gathered, in storage that stays within maxBytes however long the line is.
class LineReader {
public:
    explicit LineReader(std::istream& in, std::size_t maxBytes = kMaxLineBytes);

    // Reads the next line. A last line without a line feed still counts as a line. Errors of
    // the buffer propagate as its exceptions.
    [[nodiscard]] ReadStatus Next();

    // The line of the last Next() that gave ReadStatus::Line; valid until the next call.
    [[nodiscard]] std::string_view Line() const { return line_; }

    // True when more input is ready, so that reading on would not have to wait for its source.
    [[nodiscard]] bool InputPending() const;

private:
    // Refills the buffer from the stream; false at the end of the input.
    bool Fill(std::streambuf& source);

    // Adds part of a line to the gathered storage; gives false once the line is too long.
    bool Gather(std::string_view part);

    std::istream& in_;
    std::size_t maxBytes_;
    // What was taken from the stream and not yet handed out: [next_, end_) of buffer_.
    std::string buffer_;
    std::size_t next_ = 0;
    std::size_t end_ = 0;
    std::string gathered_;
    std::string_view line_;
};

} // namespace cli

#pragma once

#include <cstddef>
#include <istream>
#include <string>

namespace cli {

enum class ReadStatus {
    Line,    // `line` holds the next line, without its line feed
    TooLong, // the next line was longer than the limit; it was read to its end and dropped
    End,     // nothing more to read
};

// The longest batch line kept. Real lines are a few dozen bytes; the limit only keeps a
// runaway input without line feeds from taking all memory, while leaving room for numbers
// written out with thousands of digits.
inline constexpr std::size_t kMaxLineBytes = std::size_t{1} << 20;

// Reads one line (up to a line feed or the end of the input) into `line`, reusing its storage.
// A last line without a line feed still counts as a line. Memory stays within maxBytes however
// long the line is.
[[nodiscard]] ReadStatus ReadLine(std::istream& in, std::string& line,
                                  std::size_t maxBytes = kMaxLineBytes);

} // namespace cli

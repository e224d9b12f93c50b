#pragma once

// Windows only: the tool's UTF-8 text written to a console window.

#include <array>
#include <cstddef>
#include <streambuf>
#include <windows.h>

namespace cli {

// Standard output or error when it is a console. A console shows bytes in its own code page
// (850 or 857 and the like, not UTF-8), so the text goes to it as UTF-16 through
// WriteConsoleW; files and pipes get the UTF-8 bytes themselves. A character whose UTF-8 bytes
// are split between two writes is held back until it is whole; bytes that are not UTF-8 show
// as U+FFFD. A failed write fails the stream.
class ConsoleBuffer final : public std::streambuf {
public:
    // The handle must be a console (see IsConsole); it is not closed.
    explicit ConsoleBuffer(HANDLE console);
    ~ConsoleBuffer() override;

    ConsoleBuffer(const ConsoleBuffer&) = delete;
    ConsoleBuffer& operator=(const ConsoleBuffer&) = delete;

    // Whether `handle` (GetStdHandle's) is a console rather than a file, a pipe or nothing.
    [[nodiscard]] static bool IsConsole(HANDLE handle);

protected:
    int_type overflow(int_type character) override;
    int sync() override;

private:
    // Writes the whole characters of what is buffered; false when the console refused them.
    bool WritePending();

    HANDLE console_;
    std::array<char, 4096> buffer_{};
};

} // namespace cli

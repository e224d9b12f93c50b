// The program's entry on Windows, in place of main.cpp.

#include "console_buffer_windows.h"
#include "run.h"
#include "utf.h"

#include <cstddef>
#include <fcntl.h>
#include <io.h>
#include <iostream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Standard output or error as the tool writes to it: through a ConsoleBuffer when it is a
// console, else the C++ stream itself (text mode, so that lines end in CR LF).
class StandardStream {
public:
    StandardStream(DWORD handle, std::ostream& stream) : stream_(&stream) {
        if (const HANDLE console = GetStdHandle(handle); cli::ConsoleBuffer::IsConsole(console)) {
            stream_ = &console_.emplace(console).stream;
        }
    }

    [[nodiscard]] std::ostream& Stream() const { return *stream_; }

private:
    struct Console {
        explicit Console(HANDLE handle) : buffer(handle) {}
        cli::ConsoleBuffer buffer;
        std::ostream stream{&buffer};
    };
    std::optional<Console> console_;
    std::ostream* stream_;
};

} // namespace

// main()'s arguments would come in the ANSI code page (1254 on a Turkish system), which holds
// neither UTF-8 nor every character: the arguments are taken as Windows passes them, UTF-16,
// and converted once, so that the tool sees UTF-8 as everywhere else.
int wmain(int argc, wchar_t* argv[]) {
    // Windows opens standard input in text mode, which ends the input at a byte 0x1A and folds
    // CR LF pairs on its own; the batch reader takes the bytes as they are, as everywhere else.
    _setmode(_fileno(stdin), _O_BINARY);
    std::vector<std::string> utf8;
    utf8.reserve(argc > 0 ? static_cast<std::size_t>(argc) : 0U);
    for (int i = 1; i < argc; ++i) {
        const std::wstring_view argument(argv[i]);
        utf8.push_back(calc::Utf16ToUtf8(std::u16string(argument.cbegin(), argument.cend())));
    }
    const std::vector<std::string_view> args(utf8.cbegin(), utf8.cend());
    // As with std::cerr and std::cin: diagnostics unbuffered, and what the output holds is
    // written before a diagnostic or a read.
    const StandardStream out(STD_OUTPUT_HANDLE, std::cout);
    const StandardStream err(STD_ERROR_HANDLE, std::cerr);
    err.Stream().setf(std::ios::unitbuf);
    err.Stream().tie(&out.Stream());
    std::cin.tie(&out.Stream());
    return cli::RunProgram(args, {.in = std::cin, .out = out.Stream(), .err = err.Stream()});
}

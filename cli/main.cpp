#include "format_settings.h"
#include "run.h"

#ifdef _WIN32
#include <fcntl.h>
#include <io.h>
#endif

#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char* argv[]) {
    // The streams are used through iostreams only; unsynchronised they are buffered, which
    // batch mode needs to stream large inputs quickly.
    std::ios::sync_with_stdio(false);
#ifdef _WIN32
    // Windows opens standard input in text mode, which ends the input at a byte 0x1A and folds
    // CR LF pairs on its own; the batch reader takes the bytes as they are, as everywhere else.
    // The output stays in text mode, so its lines end in CR LF as Windows programs' do.
    _setmode(_fileno(stdin), _O_BINARY);
#endif
    const std::vector<std::string_view> args(argv + (argc > 0 ? 1 : 0), argv + argc);
    try {
        return cli::RunCli(args, {.in = std::cin, .out = std::cout, .err = std::cerr},
                           calc::FormatSettingsFromLocale());
    } catch (const std::exception& failure) {
        // Only running out of memory is expected here; report it instead of aborting.
        std::cerr << cli::kProgramName << ": " << failure.what() << '\n';
        return cli::kExitFailure;
    }
}

#include "format_settings.h"
#include "run.h"

#include <exception>
#include <iostream>
#include <string_view>
#include <vector>

int main(int argc, char* argv[]) {
    // The streams are used through iostreams only; unsynchronised they are buffered, which
    // batch mode needs to stream large inputs quickly.
    std::ios::sync_with_stdio(false);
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

#pragma once

#include "format_settings.h"
#include "run.h"

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace cli_test {

// What one run of the tool left behind.
struct Outcome {
    int status = -1;
    std::string out;
    std::string err;
};

// Runs the tool as the executable would, with `input` as standard input and the locale's
// decimal separator given.
inline Outcome RunCli(const std::vector<std::string_view>& args, const std::string& input = {},
                      char16_t localeSeparator = u'.') {
    std::istringstream in(input);
    std::ostringstream out;
    std::ostringstream err;
    Outcome outcome;
    outcome.status = cli::RunCli(args, {.in = in, .out = out, .err = err},
                                 calc::TFormatSettings{localeSeparator});
    outcome.out = out.str();
    outcome.err = err.str();
    return outcome;
}

} // namespace cli_test

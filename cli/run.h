#pragma once

#include "format_settings.h"

#include <istream>
#include <ostream>
#include <span>
#include <string_view>

namespace cli {

// The whole of genlesme-cli: `args` are the arguments after the program name, `in`, `out` and
// `err` stand for the standard streams, and `localeSettings` are the number settings to use
// when no --separator is given. Returns the exit status.
[[nodiscard]] int RunCli(std::span<const std::string_view> args, std::istream& in,
                         std::ostream& out, std::ostream& err,
                         const calc::TFormatSettings& localeSettings);

} // namespace cli

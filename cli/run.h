#pragma once

#include "format_settings.h"
#include "tool.h"

#include <span>
#include <string_view>

namespace cli {

// The whole of genlesme-cli: `args` are the arguments after the program name, and
// `localeSettings` are the number settings to use when no --separator is given. Returns the
// exit status.
[[nodiscard]] int RunCli(std::span<const std::string_view> args, const Streams& streams,
                         const calc::TFormatSettings& localeSettings);

// What the program's entry does once the platform's own start has the arguments (after the
// program name, UTF-8) and the standard streams: RunCli with the user's locale, reporting a
// failure it does not expect instead of aborting. Returns the exit status.
[[nodiscard]] int RunProgram(std::span<const std::string_view> args, const Streams& streams);

} // namespace cli

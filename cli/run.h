#pragma once

#include "format_settings.h"
#include "tank_volume.h"

#include <istream>
#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace cli {

// The name the tool's messages begin with, whatever name it was started under.
inline constexpr std::string_view kProgramName = "genlesme-cli";

// The exit statuses of genlesme-cli, as scripts see them.
inline constexpr int kExitSuccess = 0;
// The calculation failed (in batch mode: at least one line failed), or output could not be
// written.
inline constexpr int kExitFailure = 1;
// The command line itself was wrong; nothing was calculated.
inline constexpr int kExitUsage = 2;

// The standard streams as the tool uses them; gathered, so that output and diagnostics cannot be
// passed the wrong way round.
struct Streams {
    std::istream& in;
    std::ostream& out;
    std::ostream& err;
};

// The whole of genlesme-cli: `args` are the arguments after the program name, and
// `localeSettings` are the number settings to use when no --separator is given. Returns the
// exit status.
[[nodiscard]] int RunCli(std::span<const std::string_view> args, const Streams& streams,
                         const calc::TFormatSettings& localeSettings);

// What the program's entry does once the platform's own start has the arguments (after the
// program name, UTF-8) and the standard streams: RunCli with the user's locale, reporting a
// failure it does not expect instead of aborting. Returns the exit status.
[[nodiscard]] int RunProgram(std::span<const std::string_view> args, const Streams& streams);

// Runs the calculation for both modes, on the inputs from the arguments or from a batch line.
// Appends to `text` the result text as the window's result field would show it, UTF-8, and gives
// true; or appends the calculation's failure message, UTF-8, without a final full stop, and gives
// false. Appending lets batch mode reuse one string for all its rows. Control characters in the
// message are escaped (see Visible).
[[nodiscard]] bool Evaluate(const calc::TankVolumeInputs& inputs,
                            const calc::TFormatSettings& settings, std::string& text);

// The same, also giving the working: every step done before the result or the failure.
[[nodiscard]] bool Evaluate(const calc::TankVolumeInputs& inputs,
                            const calc::TFormatSettings& settings, std::string& text,
                            calc::TankVolumeWorking& working);

} // namespace cli

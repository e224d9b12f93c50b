#pragma once

// What both modes of genlesme-cli share, single and batch: the tool's name, its exit statuses,
// its streams and the calculation of one sizing as text.

#include "format_settings.h"
#include "tank_volume.h"

#include <istream>
#include <ostream>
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

// Runs the calculation for both modes, on the inputs from the arguments or from a batch line,
// recording its steps in `working`. Appends to `text` the result text as the window's result
// field would show it, UTF-8, and gives true; or appends the calculation's failure message,
// UTF-8, without a final full stop, and gives false. Appending lets batch mode reuse one string
// for all its rows. Control characters in the message are escaped (see Visible).
[[nodiscard]] bool Evaluate(const calc::TankVolumeInputs& inputs,
                            const calc::TFormatSettings& settings, std::string& text,
                            calc::TankVolumeWorking& working);

} // namespace cli

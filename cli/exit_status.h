#pragma once

namespace cli {

// The exit statuses of genlesme-cli, as scripts see them.
inline constexpr int kExitSuccess = 0;
// The calculation failed (in batch mode: at least one line failed), or output could not be
// written.
inline constexpr int kExitFailure = 1;
// The command line itself was wrong; nothing was calculated.
inline constexpr int kExitUsage = 2;

} // namespace cli

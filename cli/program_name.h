#pragma once

#include <string_view>

namespace cli {

// The name the tool's messages begin with, whatever name it was started under.
inline constexpr std::string_view kProgramName = "genlesme-cli";

} // namespace cli

#pragma once

#include <string>

namespace cli {

// The text of --help.
[[nodiscard]] std::string HelpText();

// The text of --version: the program name and the project's version.
[[nodiscard]] std::string VersionText();

} // namespace cli

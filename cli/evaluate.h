#pragma once

#include "format_settings.h"

#include <string>
#include <string_view>

namespace cli {

// Runs the calculation on the fields as the user gave them (note the calculation's own order:
// height, storeys, capacity). Appends to `text` the result text as the window's result field
// would show it, UTF-8, and gives true; or appends the calculation's failure message, UTF-8,
// without a final full stop, and gives false. Appending lets batch mode reuse one string for
// all its rows.
[[nodiscard]] bool Evaluate(std::u16string_view capacity, std::u16string_view height,
                            std::u16string_view storeys, int radiatorIndex,
                            const calc::TFormatSettings& settings, std::string& text);

} // namespace cli

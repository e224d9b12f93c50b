#pragma once

#include "format_settings.h"

#include <string>
#include <string_view>
#include <variant>

namespace cli {

// The calculation's failure message, UTF-8, without a final full stop.
struct CalculationFailure {
    std::string message;
};

// Runs the calculation on the fields as the user gave them (note the calculation's own order:
// height, storeys, capacity) and gives the result text as the window's result field would show
// it, UTF-8, or the failure.
[[nodiscard]] std::variant<std::string, CalculationFailure>
Evaluate(std::u16string_view capacity, std::u16string_view height, std::u16string_view storeys,
         int radiatorIndex, const calc::TFormatSettings& settings);

} // namespace cli

#pragma once

#include <string>
#include <string_view>
#include <variant>

namespace cli {

// The value of --separator, UTF-8 as it comes from the command line: exactly one character
// that is one UTF-16 code unit. Characters that belong to the number syntax itself (digits,
// signs, the exponent letter E, the space that is skipped around numbers) and control
// characters are refused, since with them neither the inputs nor the result could be read
// unambiguously. Gives the separator or a message saying what is wrong.
[[nodiscard]] std::variant<char16_t, std::string> ParseSeparator(std::string_view value);

} // namespace cli

#pragma once

#include "extended.h"

#include <optional>
#include <string_view>

namespace calc {

// Reads a decimal number text to an extended value:
//   spaces* [+|-] digits* [separator digits*] [(E|e) [+|-] digits*] spaces*
// with a digit or the separator before any exponent ("," reads as 0, "1," as 1, "5E" as 5).
// Only U+0020 is a space, `decimalSeparator` the only separator, and no digit grouping.
// Nothing for an invalid text, which includes one whose accumulation or scaling passes the
// extended range (about 1.19E4932), whatever its final value, and one with an exponent digit
// after the exponent has reached 500 ("1E1000" reads, "1E10000" does not). Underflow is no
// error. Linear time.
//
// The digits, fraction included, accumulate into one extended integer M (× 10, + digit, each
// rounded), then M is scaled by 10^k, k the exponent less the number of fraction digits.
[[nodiscard]] std::optional<Extended> ReadDecimal(std::u16string_view text,
                                                  char16_t decimalSeparator) noexcept;

} // namespace calc

#pragma once

#include "extended.h"

#include <optional>
#include <string_view>

namespace calc {

// Reads a decimal number text to an extended value:
//   spaces* [+|-] digits* [separator digits*] [(E|e) [+|-] digits*] spaces*
// with at least one digit or the separator before the exponent ("," alone reads as 0, "1,"
// as 1, "5E" as 5). Only U+0020 counts as a space; the only separator accepted is
// `decimalSeparator`, and no digit grouping is.
//
// All the digits, fraction included, are accumulated into one extended integer M (M × 10,
// then + digit, each rounded), and the result is M scaled by 10^k, k the exponent less the
// number of fraction digits. The exponent's digits are read until its value reaches 500;
// a digit after that makes the text invalid ("1E1000" is fine, "1E10000" is not).
//
// Returns nothing for an invalid text, which includes any text whose accumulation or scaling
// passes the extended range (about 1.19E4932), whatever its final value. Underflow is no
// error. Runs in time linear in the text's length.
[[nodiscard]] std::optional<Extended> ReadDecimal(std::u16string_view text,
                                                  char16_t decimalSeparator) noexcept;

} // namespace calc

#pragma once

#include <string>
#include <string_view>

namespace fuzz {

// Whether `text` is a number as the result field shows it, in the general format with 15
// significant digits and the separator `separator`:
//   fixed       [-]digits[<sep>digits]      for 0.0001 <= |value| < 10^15
//   scientific  [-]d[<sep>digits]E[-]n       otherwise, n without "+" or leading zeros
// with 1 to 15 significant digits, no trailing zeros after the separator, no digit grouping,
// and "0" alone for zero.
[[nodiscard]] bool IsRenderedNumber(std::u16string_view text, char16_t separator);

} // namespace fuzz

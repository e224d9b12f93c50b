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

// The three failure messages, quoting the field's text as it was.
[[nodiscard]] std::u16string FloatMessage(std::u16string_view text);
[[nodiscard]] std::u16string IntegerMessage(std::u16string_view text);
inline constexpr std::u16string_view kOverflowMessage = u"Floating point overflow";
// Given when the radiator selector has no item selected.
inline constexpr std::u16string_view kRadiatorMessage = u"Lütfen radyatör türünü seçin";

} // namespace fuzz

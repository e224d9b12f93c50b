#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace calc {

// Reads a signed 32-bit integer text:
//   spaces* [+|-] decimal-digits        within -2147483648 .. 2147483647
//   spaces* [+|-] ($|x|X|0x|0X) hex-digits
// A hexadecimal number is a 32-bit two's-complement pattern ("$FFFFFFFF" is -1) of at most
// eight significant digits, negated in 32-bit two's complement after a "-". Only U+0020
// counts as a space, and only before the number: nothing may follow the digits.
// Returns nothing for an invalid text (empty, a lone sign or prefix, out of range, ...).
[[nodiscard]] std::optional<std::int32_t> ReadInteger(std::u16string_view text) noexcept;

} // namespace calc

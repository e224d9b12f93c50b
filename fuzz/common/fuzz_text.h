#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Fuzz bytes as text a user could type or paste: a byte below 0x80 is that ASCII character and
// every other byte stands for one of a few non-ASCII code units that number reading must not
// mistake for its own (other digits, spaces, minus signs and separators, lone surrogates).
// The seed files stay readable this way, and mutations stay close to the number syntax.
[[nodiscard]] std::u16string DecodeFuzzText(std::span<const std::uint8_t> bytes);

// A decimal separator as a locale or genlesme-cli's --separator can give it: `unit` itself,
// or the comma when `unit` belongs to the number syntax (digits, signs, E, the space) or is a
// control character or a surrogate half.
[[nodiscard]] char16_t UsableSeparator(char16_t unit);

// The input of a target that reads under a decimal separator: the first unit of the decoded
// text chooses the separator (through UsableSeparator), the rest is the text to read.
struct SeparatedText {
    char16_t separator;
    std::u16string text;
};

// DecodeFuzzText, then split as above; nothing for an empty input, which has no separator.
[[nodiscard]] std::optional<SeparatedText> DecodeSeparatedText(std::span<const std::uint8_t> bytes);

// The first `count` line-feed-separated parts of `text`; missing parts are empty and the last
// part keeps any further line feeds.
[[nodiscard]] std::vector<std::u16string> SplitFields(std::u16string_view text, std::size_t count);

} // namespace fuzz

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace calc {

// UTF-8 (files, command lines) to and from the UTF-16 of the calculation. The Assign and Append
// forms write into the caller's string, so that a loop over many texts allocates nothing once
// its strings have grown.

// Whether `unit` (a code unit or a code point) is a surrogate: half of a UTF-16 pair, no
// character of its own; the high half comes first in a pair, the low half second.
[[nodiscard]] constexpr bool IsHighSurrogate(char32_t unit) noexcept {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
[[nodiscard]] constexpr bool IsLowSurrogate(char32_t unit) noexcept {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}
[[nodiscard]] constexpr bool IsSurrogate(char32_t unit) noexcept {
    return IsHighSurrogate(unit) || IsLowSurrogate(unit);
}

// Whether `text` holds one character's surrogate pair at `at` and after it.
[[nodiscard]] constexpr bool IsSurrogatePairAt(std::u16string_view text, std::size_t at) noexcept {
    return at + 1 < text.size() && IsHighSurrogate(text[at]) && IsLowSurrogate(text[at + 1]);
}

// Whether `byte` continues a UTF-8 sequence (10xxxxxx) rather than beginning one.
[[nodiscard]] constexpr bool IsUtf8Continuation(unsigned char byte) noexcept {
    return (byte & 0xC0U) == 0x80U;
}

// The length in bytes of the UTF-8 sequence that `lead` begins, as its high bits announce it:
// 1 for ASCII, 2 to 4 for a lead byte, 0 for a byte that begins none (a continuation byte, or
// 0xF8 to 0xFF); not whether the sequence is well-formed.
[[nodiscard]] constexpr std::size_t Utf8SequenceLength(unsigned char lead) noexcept {
    if (lead < 0x80U) {
        return 1;
    }
    if ((lead & 0xE0U) == 0xC0U) {
        return 2;
    }
    if ((lead & 0xF0U) == 0xE0U) {
        return 3;
    }
    if ((lead & 0xF8U) == 0xF0U) {
        return 4;
    }
    return 0;
}

// Replaces `target` with `text`, UTF-8, in UTF-16. Gives false, with `target` empty, for text
// that is not well-formed UTF-8 (overlong forms, encoded surrogates, code points above
// U+10FFFF, truncated sequences): decoding is the check.
[[nodiscard]] bool AssignUtf16(std::string_view text, std::u16string& target);

// The same into a new string; nothing for text that is not well-formed UTF-8.
[[nodiscard]] std::optional<std::u16string> Utf8ToUtf16(std::string_view text);

// Appends `text` to `target` in UTF-8. A lone surrogate half becomes U+FFFD, so any UTF-16
// text can be printed.
void AppendUtf8(std::u16string_view text, std::string& target);

// The same into a new string.
[[nodiscard]] std::string Utf16ToUtf8(std::u16string_view text);

// The well-formed UTF-8 sequence that begins `text` (not empty): its code point and length in
// bytes, or a length of 0 where none begins there (the same forms as above are refused).
struct Utf8Sequence {
    char32_t codePoint = 0;
    std::size_t length = 0;
};
[[nodiscard]] Utf8Sequence DecodeUtf8Sequence(std::string_view text);

} // namespace calc

#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace calc {

// The conversions between the UTF-8 of files and command lines and the UTF-16 of the
// calculation. Texts are almost always ASCII, which goes across unit for unit; the Assign and
// Append forms write into a string kept by the caller, so that a loop over many texts
// allocates nothing once its strings have grown.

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

// The well-formed UTF-8 sequence that begins `text` (which is not empty): its code point and its
// length in bytes, or a length of 0 where the first byte begins none (the same forms as above
// are refused). For those that go through a text sequence by sequence.
struct Utf8Sequence {
    char32_t codePoint = 0;
    std::size_t length = 0;
};
[[nodiscard]] Utf8Sequence DecodeUtf8Sequence(std::string_view text);

} // namespace calc

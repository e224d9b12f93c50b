#pragma once

#include <string>
#include <string_view>

namespace cli {

// UTF conversions into strings kept from row to row, so that batch mode allocates nothing per
// row once they have grown. Batch input and results are almost always ASCII, which is copied
// unit for unit; anything else goes through calc's converters.

// True when every byte is below 0x80, and so the text is well-formed UTF-8 as it is.
[[nodiscard]] bool IsAscii(std::string_view text);

// Replaces `target` with `text`, which must be ASCII, in UTF-16.
void AssignAscii(std::string_view text, std::u16string& target);

// Replaces `target` with `text`, which must be well-formed UTF-8, in UTF-16.
void AssignUtf16(std::string_view text, std::u16string& target);

// Appends `text` to `target` in UTF-8; a lone surrogate half becomes U+FFFD.
void AppendUtf8(std::u16string_view text, std::string& target);

} // namespace cli

#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace calc {

// UTF-8 to UTF-16. Returns nothing for text that is not well-formed UTF-8 (overlong forms,
// encoded surrogates, code points above U+10FFFF, truncated sequences).
[[nodiscard]] std::optional<std::u16string> Utf8ToUtf16(std::string_view text);

// UTF-16 to UTF-8. A lone surrogate half becomes U+FFFD, so any UTF-16 text can be printed.
[[nodiscard]] std::string Utf16ToUtf8(std::u16string_view text);

} // namespace calc

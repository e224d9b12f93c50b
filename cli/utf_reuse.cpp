#include "utf_reuse.h"

#include "utf.h"

namespace cli {

bool IsAscii(std::string_view text) {
    // Without an early exit: the loop stays branch-free and short lines are checked at once.
    unsigned bits = 0;
    for (const char c : text) {
        bits |= static_cast<unsigned char>(c);
    }
    return bits < 0x80;
}

void AssignAscii(std::string_view text, std::u16string& target) {
    target.resize(text.size());
    char16_t* unit = target.data();
    for (const char c : text) {
        *unit++ = static_cast<unsigned char>(c);
    }
}

void AssignUtf16(std::string_view text, std::u16string& target) {
    if (IsAscii(text)) {
        AssignAscii(text, target);
    } else {
        target = calc::Utf8ToUtf16(text).value_or(std::u16string());
    }
}

void AppendUtf8(std::u16string_view text, std::string& target) {
    // Copied as if ASCII, then redone in full in the rare case it was not.
    const std::size_t start = target.size();
    target.resize(start + text.size());
    char* byte = target.data() + start;
    unsigned bits = 0;
    for (const char16_t unit : text) {
        bits |= unit;
        *byte++ = static_cast<char>(unit);
    }
    if (bits >= 0x80) {
        target.resize(start);
        target += calc::Utf16ToUtf8(text);
    }
}

} // namespace cli

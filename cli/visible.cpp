/*
 * Rewrites text so that control characters and broken UTF-8 show as escapes. Each pass takes one
 * decoded sequence or one bad byte off the front, so the loop ends.
 */
#include "visible.h"

#include "utf.h"

#include <cstddef>
#include <cstdint>

namespace cli {

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// Appends `prefix` and `value` in Digits hexadecimal digits: "\x1B", "\u009B".
template <int Digits>
void AppendHex(std::string& out, std::string_view prefix, std::uint32_t value) {
    out.append(prefix);
    // Highest digit first: 0x1B takes shift 4 for 1, then shift 0 for B.
    for (int shift = 4 * (Digits - 1); shift >= 0; shift -= 4) {
        out.push_back(kHexDigits[(value >> static_cast<unsigned>(shift)) & 0xFU]);
    }
}

} // namespace

std::string Visible(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const calc::Utf8Sequence sequence = calc::DecodeUtf8Sequence(text);
        if (sequence.length == 0) {
            AppendHex<2>(out, "\\x", static_cast<unsigned char>(text.front()));
            text.remove_prefix(1);
            continue;
        }
        const std::uint32_t c = sequence.codePoint;
        if (c < 0x20 || c == 0x7F) {
            AppendHex<2>(out, "\\x", c);
        } else if (c >= 0x80 && c <= 0x9F) {
            AppendHex<4>(out, "\\u", c);
        } else {
            out.append(text.substr(0, sequence.length));
        }
        text.remove_prefix(sequence.length);
    }
    return out;
}

} // namespace cli

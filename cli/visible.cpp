#include "visible.h"

#include <cstddef>
#include <cstdint>

namespace cli {

namespace {

constexpr std::string_view kHexDigits = "0123456789ABCDEF";

// Appends `prefix` and `value` in Digits hexadecimal digits: "\x1B", "\u009B".
template <int Digits>
void AppendHex(std::string& out, std::string_view prefix, std::uint32_t value) {
    out.append(prefix);
    for (int shift = 4 * (Digits - 1); shift >= 0; shift -= 4) {
        out.push_back(kHexDigits[(value >> static_cast<unsigned>(shift)) & 0xFU]);
    }
}

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0U) == 0x80U;
}

// The length of the well-formed UTF-8 sequence at the start of `text`, and its code point; a
// length of 0 when the first byte does not begin one (overlong forms, surrogates and code
// points past U+10FFFF included).
struct Sequence {
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
};

Sequence DecodeOne(std::string_view text) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    std::size_t length = 0;
    std::uint32_t codePoint = 0;
    unsigned char low = 0x80; // the range allowed for the second byte
    unsigned char high = 0xBF;
    if (lead < 0x80) {
        return {1, lead};
    }
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
        codePoint = lead & 0x1FU;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        codePoint = lead & 0x0FU;
        low = lead == 0xE0 ? 0xA0 : 0x80;  // no overlong forms
        high = lead == 0xED ? 0x9F : 0xBF; // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        codePoint = lead & 0x07U;
        low = lead == 0xF0 ? 0x90 : 0x80;  // no overlong forms
        high = lead == 0xF4 ? 0x8F : 0xBF; // nothing past U+10FFFF
    } else {
        return {};
    }
    if (text.size() < length || byte(1) < low || byte(1) > high) {
        return {};
    }
    for (std::size_t i = 1; i < length; ++i) {
        if (!IsContinuation(byte(i))) {
            return {};
        }
        codePoint = (codePoint << 6U) | (byte(i) & 0x3FU);
    }
    return {length, codePoint};
}

} // namespace

std::string Visible(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    while (!text.empty()) {
        const Sequence sequence = DecodeOne(text);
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

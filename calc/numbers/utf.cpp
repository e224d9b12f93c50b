#include "utf.h"

#include <array>

namespace calc {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

// Decodes the sequence of 2 to 4 bytes that begins `text`, or gives a length of 0 when it is
// not well-formed.
Utf8Sequence DecodeMultiByteSequence(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    const std::size_t length = Utf8SequenceLength(lead);
    if (length < 2 || text.size() < length) {
        return {};
    }
    // The lead byte's payload is what follows its length bits and their terminating 0.
    char32_t cp = lead & (0x7FU >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[k]);
        if (!IsUtf8Continuation(byte)) {
            return {};
        }
        cp = (cp << 6) | (byte & 0x3FU);
    }
    // The smallest code point that needs each length; a smaller one is an overlong form.
    constexpr std::array<char32_t, 3> kMinimum = {0x80, 0x800, 0x10000};
    if (cp < kMinimum[length - 2] || cp > 0x10FFFF || IsSurrogate(cp)) {
        return {};
    }
    return {cp, length};
}

void PutUtf8(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Appends in UTF-8 with every code unit decoded, for text that is not all ASCII.
void AppendDecodedUtf8(std::u16string_view text, std::string& out) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsSurrogatePairAt(text, i)) {
            PutUtf8(out, 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                             (static_cast<char32_t>(text[i + 1]) - 0xDC00));
            ++i;
        } else {
            PutUtf8(out, IsSurrogate(unit) ? kReplacement : unit);
        }
    }
}

} // namespace

Utf8Sequence DecodeUtf8Sequence(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text.front());
    if (lead < 0x80) {
        return {lead, 1};
    }
    return DecodeMultiByteSequence(text);
}

bool AssignUtf16(std::string_view text, std::u16string& target) {
    // A byte gives at most one unit: written in place, then cut to the length reached.
    target.resize(text.size());
    char16_t* unit = target.data();
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            *unit++ = byte;
            ++i;
            continue;
        }
        const Utf8Sequence decoded = DecodeMultiByteSequence(text.substr(i));
        if (decoded.length == 0) {
            target.clear();
            return false;
        }
        char32_t cp = decoded.codePoint;
        if (cp >= 0x10000) {
            cp -= 0x10000;
            *unit++ = static_cast<char16_t>(0xD800 + (cp >> 10));
            *unit++ = static_cast<char16_t>(0xDC00 + (cp & 0x3FF));
        } else {
            *unit++ = static_cast<char16_t>(cp);
        }
        i += decoded.length;
    }
    target.resize(static_cast<std::size_t>(unit - target.data()));
    return true;
}

std::optional<std::u16string> Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    if (!AssignUtf16(text, out)) {
        return std::nullopt;
    }
    return out;
}

void AppendUtf8(std::u16string_view text, std::string& target) {
    // Copied as if ASCII, which it nearly always is, and redone in full where it is not: the
    // usual case costs one pass without a branch per unit.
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
        AppendDecodedUtf8(text, target);
    }
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size());
    AppendUtf8(text, out);
    return out;
}

} // namespace calc

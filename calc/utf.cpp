/*
 * Converts between UTF-8 and UTF-16 in both directions, with strict checks on one side and a
 * lenient fallback on the other. UTF-8 input goes through DecodeSequence for everything above
 * ASCII, and one malformed sequence makes the whole conversion fail. UTF-16 input never fails:
 * pairs are joined, lone halves are replaced, and PutUtf8 writes the bytes. No state is kept
 * between calls; the caller's string is the only thing changed.
 */
#include "utf.h"

namespace calc {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0U) == 0x80U;
}

bool IsSurrogate(char32_t unit) {
    return unit >= 0xD800 && unit <= 0xDFFF;
}

// Decodes the sequence of 2 to 4 bytes that begins `text`: its code point and length, or a
// length of 0 when it is not well-formed.
struct Decoded {
    char32_t codePoint = 0;
    std::size_t length = 0;
};

// Needs a non-empty `text`. An ASCII byte or a stray continuation byte as the lead matches no
// pattern and gives length 0, so callers handle ASCII themselves first.
Decoded DecodeSequence(std::string_view text) {
    const auto lead = static_cast<unsigned char>(text[0]);
    std::size_t length = 0;
    char32_t cp = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0U) == 0xC0U) {
        length = 2, cp = lead & 0x1FU, minimum = 0x80;
    } else if ((lead & 0xF0U) == 0xE0U) {
        length = 3, cp = lead & 0x0FU, minimum = 0x800;
    } else if ((lead & 0xF8U) == 0xF0U) {
        length = 4, cp = lead & 0x07U, minimum = 0x10000;
    } else {
        return {};
    }
    // Must come before the loop, which reads text[k] up to length - 1 without a bounds check of
    // its own.
    if (text.size() < length) {
        return {};
    }
    for (std::size_t k = 1; k < length; ++k) {
        const auto byte = static_cast<unsigned char>(text[k]);
        if (!IsContinuation(byte)) {
            return {};
        }
        cp = (cp << 6) | (byte & 0x3FU);
    }
    // `minimum` refuses overlong forms: C0 80 decodes to 0, below the 0x80 that two bytes must
    // reach.
    if (cp < minimum || cp > 0x10FFFF || IsSurrogate(cp)) {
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
        if (unit >= 0xD800 && unit <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
            text[i + 1] <= 0xDFFF) {
            // Each half carries 10 bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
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
    // ASCII is answered here because DecodeSequence would report it as malformed.
    if (lead < 0x80) {
        return {lead, 1};
    }
    const Decoded decoded = DecodeSequence(text);
    return {decoded.codePoint, decoded.length};
}

bool AssignUtf16(std::string_view text, std::u16string& target) {
    // A byte gives at most one unit: written in place, then cut to the length reached.
    target.resize(text.size());
    // Taken after the resize, which may move the buffer; nothing below resizes until the writing
    // is over.
    char16_t* unit = target.data();
    std::size_t i = 0;
    while (i < text.size()) {
        const auto byte = static_cast<unsigned char>(text[i]);
        if (byte < 0x80) {
            *unit++ = byte;
            ++i;
            continue;
        }
        const Decoded decoded = DecodeSequence(text.substr(i));
        if (decoded.length == 0) {
            // Drops the units already written, so a failure leaves no partial text behind.
            target.clear();
            return false;
        }
        char32_t cp = decoded.codePoint;
        if (cp >= 0x10000) {
            // Leaves 20 bits to split over the two halves: 0x1F600 becomes 0xF600, giving D83D and
            // DE00.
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
    // Copied as if ASCII, which it nearly always is, then redone in full in the rare case it
    // was not: the usual case costs one pass without a branch per unit.
    const std::size_t start = target.size();
    target.resize(start + text.size());
    char* byte = target.data() + start;
    unsigned bits = 0;
    for (const char16_t unit : text) {
        bits |= unit;
        *byte++ = static_cast<char>(unit);
    }
    // Any unit of 0x80 or more leaves a high bit in `bits`. The narrowed bytes are then cut off,
    // keeping what `target` held before the call.
    if (bits >= 0x80) {
        target.resize(start);
        AppendDecodedUtf8(text, target);
    }
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    // Exact for ASCII; other text can need up to three bytes a unit and grows the string.
    out.reserve(text.size());
    AppendUtf8(text, out);
    return out;
}

} // namespace calc

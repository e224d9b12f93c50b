#include "fuzz_text.h"

#include "utf.h"

#include <array>
#include <utility>

namespace fuzz {

namespace {

constexpr std::array<char16_t, 16> kNonAscii = {
    u'\u00A0',        // no-break space
    u'\u066B',        // Arabic decimal separator
    u'\u066C',        // Arabic thousands separator
    u'\uFF11',        // fullwidth digit one
    u'\u0660',        // Arabic-Indic digit zero
    u'\u0663',        // Arabic-Indic digit three
    char16_t{0xD800}, // lone high surrogate
    char16_t{0xDC00}, // lone low surrogate
    u'\u2212',        // minus sign
    u'\u00B7',        // middle dot
    u'\u2009',        // thin space
    u'\u3000',        // ideographic space
    u'\uFEFF',        // byte order mark
    u'\u0130',        // capital I with dot above
    u'\u00C9',        // capital E with acute
    u'\uFFFF',        // noncharacter
};

} // namespace

std::u16string DecodeFuzzText(std::span<const std::uint8_t> bytes) {
    std::u16string text;
    text.reserve(bytes.size());
    for (const std::uint8_t byte : bytes) {
        text += byte < 0x80 ? static_cast<char16_t>(byte) : kNonAscii[byte % kNonAscii.size()];
    }
    return text;
}

char16_t UsableSeparator(char16_t unit) {
    const bool syntax = (unit >= u'0' && unit <= u'9') || unit == u'+' || unit == u'-' ||
                        unit == u'E' || unit == u'e' || unit == u' ';
    const bool control = unit < 0x20 || unit == 0x7F;
    return syntax || control || calc::IsSurrogate(unit) ? u',' : unit;
}

std::optional<SeparatedText> DecodeSeparatedText(std::span<const std::uint8_t> bytes) {
    if (bytes.empty()) {
        return std::nullopt;
    }
    std::u16string text = DecodeFuzzText(bytes);
    const char16_t separator = UsableSeparator(text.front());
    text.erase(0, 1);
    return SeparatedText{separator, std::move(text)};
}

std::vector<std::u16string> SplitFields(std::u16string_view text, std::size_t count) {
    std::vector<std::u16string> fields;
    while (fields.size() + 1 < count) {
        const std::size_t end = text.find(u'\n');
        if (end == std::u16string_view::npos) {
            break;
        }
        fields.emplace_back(text.substr(0, end));
        text.remove_prefix(end + 1);
    }
    fields.emplace_back(text);
    fields.resize(count);
    return fields;
}

} // namespace fuzz

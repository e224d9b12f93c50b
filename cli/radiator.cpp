#include "radiator.h"

#include <algorithm>

namespace cli {

namespace {

// Lower case for the letters the radiator names can contain: ASCII and the Turkish Ö and Ü.
char16_t FoldCase(char16_t unit) {
    if (unit >= u'A' && unit <= u'Z') {
        return static_cast<char16_t>(unit - u'A' + u'a');
    }
    if (unit == u'\u00D6' || unit == u'\u00DC') {
        return static_cast<char16_t>(unit + 0x20);
    }
    return unit;
}

// True when `text` folded to lower case is `lower`; compared in place, without a folded copy.
bool EqualsFolded(std::u16string_view text, std::u16string_view lower) {
    return text.size() == lower.size() &&
           std::equal(text.begin(), text.end(), lower.begin(),
                      [](char16_t unit, char16_t expected) { return FoldCase(unit) == expected; });
}

} // namespace

std::optional<int> ParseRadiator(std::u16string_view text) {
    if (EqualsFolded(text, u"0") || EqualsFolded(text, u"panel")) {
        return 0;
    }
    if (EqualsFolded(text, u"1") || EqualsFolded(text, u"dokum") ||
        EqualsFolded(text, u"d\u00F6k\u00FCm")) {
        return 1;
    }
    return std::nullopt;
}

} // namespace cli

#include "radiator.h"

#include <algorithm>
#include <string>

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

} // namespace

std::optional<int> ParseRadiator(std::u16string_view text) {
    std::u16string folded(text);
    std::transform(folded.begin(), folded.end(), folded.begin(), FoldCase);
    if (folded == u"0" || folded == u"panel") {
        return 0;
    }
    if (folded == u"1" || folded == u"dokum" || folded == u"d\u00F6k\u00FCm") {
        return 1;
    }
    return std::nullopt;
}

} // namespace cli

#include "caseless_compare.h"

#include <algorithm>

namespace calc {

namespace {

constexpr char16_t kCapitalDottedI = u'\u0130';
constexpr char16_t kSmallDotlessI = u'\u0131';

// Latin Extended-A pairs its letters capital first, small second; the pairs start on an even
// code unit below U+0138 and from U+014A to U+0177, on an odd one from U+0139 to U+0148 and
// from U+0179 to U+017E. Ÿ (U+0178) pairs with ÿ of Latin-1.
constexpr char16_t FoldLatinExtendedA(char16_t unit) noexcept {
    const bool evenCapitals = unit < 0x0138 || (unit >= 0x014A && unit <= 0x0177);
    const bool oddCapitals =
        (unit >= 0x0139 && unit <= 0x0148) || (unit >= 0x0179 && unit <= 0x017E);
    if ((evenCapitals && unit % 2 == 0) || (oddCapitals && unit % 2 == 1)) {
        return static_cast<char16_t>(unit + 1);
    }
    if (unit == 0x0178) {
        return u'\u00FF';
    }
    return unit;
}

} // namespace

char16_t FoldCase(char16_t unit) noexcept {
    if (unit == u'I' || unit == kCapitalDottedI || unit == kSmallDotlessI) {
        return u'i';
    }
    if (unit >= u'A' && unit <= u'Z') {
        return static_cast<char16_t>(unit + (u'a' - u'A'));
    }
    // Latin-1's capitals À to Þ, less the multiplication sign.
    if (unit >= 0x00C0 && unit <= 0x00DE && unit != 0x00D7) {
        return static_cast<char16_t>(unit + 0x20);
    }
    if (unit >= 0x0100 && unit <= 0x017F) {
        return FoldLatinExtendedA(unit);
    }
    return unit;
}

bool EqualsIgnoringCase(std::u16string_view text, std::u16string_view other) noexcept {
    return text.size() == other.size() && StartsWithIgnoringCase(text, other);
}

bool StartsWithIgnoringCase(std::u16string_view text, std::u16string_view prefix) noexcept {
    return prefix.size() <= text.size() &&
           std::equal(prefix.cbegin(), prefix.cend(), text.cbegin(),
                      [](char16_t a, char16_t b) { return FoldCase(a) == FoldCase(b); });
}

} // namespace calc

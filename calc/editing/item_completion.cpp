#include "item_completion.h"

#include <algorithm>

namespace calc {

namespace {

// The one form in which a letter is compared: lower case, and the dotless i for all four i's.
char16_t Folded(char16_t unit) {
    if (unit == u'i' || unit == u'I' || unit == u'\u0130' || unit == u'\u0131') {
        return u'\u0131';
    }
    if (unit >= u'A' && unit <= u'Z') {
        return static_cast<char16_t>(unit + 0x20);
    }
    // Latin-1: À to Þ, less the multiplication sign, are the capitals of à to þ.
    if (unit >= u'\u00C0' && unit <= u'\u00DE' && unit != u'\u00D7') {
        return static_cast<char16_t>(unit + 0x20);
    }
    if (unit == u'\u0178') { // Ÿ, whose small letter is in Latin-1
        return u'\u00FF';
    }
    // Latin Extended-A pairs each capital with the small letter after it: even capitals from
    // Ā to Ķ and from Ŋ to Ŷ, odd ones from Ĺ to Ň and from Ź to Ž.
    const bool evenCapital =
        (unit >= u'\u0100' && unit <= u'\u0137') || (unit >= u'\u014A' && unit <= u'\u0177');
    const bool oddCapital =
        (unit >= u'\u0139' && unit <= u'\u0148') || (unit >= u'\u0179' && unit <= u'\u017E');
    if ((evenCapital && unit % 2 == 0) || (oddCapital && unit % 2 == 1)) {
        return static_cast<char16_t>(unit + 1);
    }
    return unit;
}

bool SameLetter(char16_t a, char16_t b) {
    return a == b || Folded(a) == Folded(b);
}

template <typename Matches>
int FirstItem(const std::vector<std::u16string>& items, Matches matches) {
    const auto found = std::find_if(items.cbegin(), items.cend(), matches);
    return found == items.cend() ? -1 : static_cast<int>(found - items.cbegin());
}

} // namespace

bool SameIgnoringCase(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && std::equal(a.cbegin(), a.cend(), b.cbegin(), SameLetter);
}

int CompletedItem(const std::vector<std::u16string>& items, std::u16string_view typed) {
    return FirstItem(items, [typed](const std::u16string& item) {
        return item.size() >= typed.size() &&
               SameIgnoringCase(std::u16string_view(item).substr(0, typed.size()), typed);
    });
}

int NamedItem(const std::vector<std::u16string>& items, std::u16string_view text) {
    return FirstItem(items,
                     [text](const std::u16string& item) { return SameIgnoringCase(item, text); });
}

} // namespace calc

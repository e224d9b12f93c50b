#include "key_filters.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace {

using calc::FilterDecimalKey;
using calc::FilterIntegerKey;
using calc::FilterResultKey;

// What each field lets through, over every code unit: the decimal fields take the digits and
// the comma, the storey count the digits only, the result field nothing.
TEST(KeyFilters, LetThroughExactlyTheirCharacters) {
    for (char32_t unit = 0; unit <= 0xFFFF; ++unit) {
        const auto key = static_cast<char16_t>(unit);
        const bool digit = key >= u'0' && key <= u'9';
        EXPECT_EQ(FilterDecimalKey(key), digit || key == u',' ? key : u'\0')
            << static_cast<std::uint32_t>(unit);
        EXPECT_EQ(FilterIntegerKey(key), digit ? key : u'\0') << static_cast<std::uint32_t>(unit);
        EXPECT_EQ(FilterResultKey(key), u'\0') << static_cast<std::uint32_t>(unit);
    }
}

TEST(KeyFilters, DiscardControlCharactersSignsAndLookalikes) {
    // Backspace, Enter, Escape, Ctrl+C/V/X/Z, the full stop, signs, the exponent letter, a
    // space, other digit sets and both halves of a surrogate pair.
    std::u16string discarded =
        u"\u0008\u000D\u001B\u0003\u0016\u0018\u001A.-+eE \u0663\uFF17\u066B";
    discarded += u"\U0001D7D5"; // a mathematical digit seven: a surrogate pair
    for (const char16_t key : discarded) {
        EXPECT_EQ(FilterDecimalKey(key), u'\0') << static_cast<int>(key);
        EXPECT_EQ(FilterIntegerKey(key), u'\0') << static_cast<int>(key);
    }
    static_assert(FilterDecimalKey(u'7') == u'7' && FilterIntegerKey(u'7') == u'7');
    static_assert(FilterDecimalKey(u',') == u',' && FilterIntegerKey(u',') == u'\0');
}

} // namespace

#include "key_filters.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <string>

namespace {

using calc::FilterDecimalKey;
using calc::FilterIntegerKey;
using calc::FilterPageDecimalKey;
using calc::FilterResultKey;

// What each field lets through, written out: the decimal fields take the digits and the
// comma, the storey count the digits only, the result field nothing. The neighbours of the
// accepted characters catch a range off by one; code units whose low byte is an accepted
// character catch a test made on a narrowed key.
struct KeyCase {
    char16_t key;
    char16_t decimal; // what Edit1 and Edit2 let through
    char16_t integer; // what Edit3 lets through
    char16_t page;    // what the web page's Edit1 and Edit2 take the key as
};

// clang-format off
constexpr KeyCase kKeyCases[] = {
    {u'0',      u'0',  u'0',  u'0'},
    {u'5',      u'5',  u'5',  u'5'},
    {u'9',      u'9',  u'9',  u'9'},
    {u',',      u',',  u'\0', u','},
    {u'.',      u'\0', u'\0', u','}, // a phone's decimal key in an English region
    {u'/',      u'\0', u'\0', u'\0'}, // just below "0", just above "."
    {u':',      u'\0', u'\0', u'\0'}, // just above "9"
    {u'+',      u'\0', u'\0', u'\0'}, // just below ","
    {u'-',      u'\0', u'\0', u'\0'}, // just above ",", just below "."
    {u'\0',     u'\0', u'\0', u'\0'},
    {u'\u0137', u'\0', u'\0', u'\0'}, // low byte "7"
    {u'\u012C', u'\0', u'\0', u'\0'}, // low byte ","
    {u'\u012E', u'\0', u'\0', u'\0'}, // low byte "."
    {u'\uFF0E', u'\0', u'\0', u'\0'}, // fullwidth full stop
    {u'\u066B', u'\0', u'\0', u'\0'}, // Arabic decimal separator
    {u'\uFF10', u'\0', u'\0', u'\0'}, // fullwidth digit zero
    {u'\uFFFF', u'\0', u'\0', u'\0'},
};
// clang-format on

TEST(KeyFilters, LetThroughExactlyTheirCharacters) {
    for (const KeyCase& c : kKeyCases) {
        EXPECT_EQ(FilterDecimalKey(c.key), c.decimal) << static_cast<std::uint32_t>(c.key);
        EXPECT_EQ(FilterIntegerKey(c.key), c.integer) << static_cast<std::uint32_t>(c.key);
        EXPECT_EQ(FilterPageDecimalKey(c.key), c.page) << static_cast<std::uint32_t>(c.key);
        EXPECT_EQ(FilterResultKey(c.key), u'\0') << static_cast<std::uint32_t>(c.key);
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

/*
 * Checks that calc::ControlPictures puts the visible symbols from U+2400 on in place of ASCII
 * control characters and leaves other text alone.
 */
#include "control_pictures.h"

#include <gtest/gtest.h>
#include <string>

namespace {

TEST(ControlPictures, ShowsEachControlCharacterAsItsPicture) {
    struct Case {
        std::u16string text;
        std::u16string shown;
    };
    // The text with a NUL inside needs its length of 4, or the string would end at "10".
    const Case cases[] = {
        {u"", u""},
        {u"10,5", u"10,5"},
        {std::u16string(u"10\0"
                        u"0",
                        4),
         u"10\u24000"},
        {u"\x1B[2J", u"\u241B[2J"},
        {u"a\tb\r\n", u"a\u2409b\u240D\u240A"},
        {u"\x1F\x7F", u"\u241F\u2421"},
        // Not control characters: the space, C1 controls, Turkish letters, surrogate pairs.
        {u" \u0085\u0130\u0131", u" \u0085\u0130\u0131"},
        {u"\U0001F600", u"\U0001F600"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(calc::ControlPictures(c.text), c.shown);
    }
}

} // namespace

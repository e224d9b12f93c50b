#include "caseless_compare.h"

#include <gtest/gtest.h>
#include <string_view>

namespace {

using calc::EqualsIgnoringCase;
using calc::FoldCase;
using calc::StartsWithIgnoringCase;

constexpr std::u16string_view kCast = u"D\u00F6k\u00FCm Dilimli Radyat\u00F6r";

TEST(CaselessCompare, FoldsCapitalsToSmallLetters) {
    struct Case {
        char16_t unit;
        char16_t folded;
    };
    // clang-format off
    constexpr Case kCases[] = {
        {u'A', u'a'}, {u'Z', u'z'}, {u'a', u'a'},
        {u'@', u'@'}, {u'[', u'['},                 // the neighbours of A to Z
        {u'\u00C7', u'\u00E7'}, {u'\u00D6', u'\u00F6'}, {u'\u00DC', u'\u00FC'}, // Ç Ö Ü
        {u'\u00D7', u'\u00D7'}, {u'\u00DF', u'\u00DF'}, // × and ß have no pair here
        {u'\u011E', u'\u011F'}, {u'\u015E', u'\u015F'}, // Ğ Ş
        {u'\u011F', u'\u011F'}, {u'\u015F', u'\u015F'},
        {u'\u0139', u'\u013A'}, {u'\u0147', u'\u0148'}, // Ĺ Ň: capitals on odd code units
        {u'\u0138', u'\u0138'}, {u'\u0149', u'\u0149'}, // ĸ ŉ: no pair
        {u'\u0178', u'\u00FF'}, {u'\u017D', u'\u017E'}, {u'\u017F', u'\u017F'}, // Ÿ Ž ſ
        {u'\u0180', u'\u0180'}, {u'0', u'0'}, {u',', u','},
    };
    // clang-format on
    for (const Case& c : kCases) {
        EXPECT_EQ(FoldCase(c.unit), c.folded) << static_cast<unsigned>(c.unit);
    }
}

// Whatever the keyboard, an i is an i: I, İ, ı and i all match one another.
TEST(CaselessCompare, TakesTheFourTurkishIsAlike) {
    for (const char16_t typed : {u'i', u'I', u'\u0130', u'\u0131'}) {
        const std::u16string prefix = std::u16string(u"D\u00D6K\u00DCM D") + typed;
        EXPECT_TRUE(StartsWithIgnoringCase(kCast, prefix)) << static_cast<unsigned>(typed);
    }
    EXPECT_TRUE(EqualsIgnoringCase(u"D\u0130L\u0130ML\u0130", u"dilimli"));
    EXPECT_TRUE(EqualsIgnoringCase(u"DILIMLI", u"d\u0131l\u0131ml\u0131"));
}

TEST(CaselessCompare, ComparesPrefixesAndWholeTexts) {
    EXPECT_TRUE(StartsWithIgnoringCase(kCast, u"d"));
    EXPECT_TRUE(StartsWithIgnoringCase(kCast, u"d\u00F6K\u00dc"));
    EXPECT_TRUE(StartsWithIgnoringCase(kCast, u""));
    EXPECT_TRUE(StartsWithIgnoringCase(kCast, kCast));
    EXPECT_FALSE(StartsWithIgnoringCase(kCast, u"dok"));                       // o is not ö
    EXPECT_FALSE(StartsWithIgnoringCase(kCast, std::u16string(kCast) + u" ")); // longer
    EXPECT_FALSE(StartsWithIgnoringCase(u"", u"d"));
    EXPECT_FALSE(StartsWithIgnoringCase(kCast, u" d"));

    EXPECT_TRUE(EqualsIgnoringCase(u"panel radyat\u00F6r", u"PANEL RADYAT\u00D6R"));
    EXPECT_TRUE(EqualsIgnoringCase(u"", u""));
    EXPECT_FALSE(EqualsIgnoringCase(u"Panel", u"Panel Radyat\u00F6r"));
    EXPECT_FALSE(EqualsIgnoringCase(u"Panel Radyat\u00F6r", u"Panel"));
}

} // namespace

/*
 * Checks case-blind matching of typed text against a list of item names. CompletedItem looks for
 * an item that begins with the text, NamedItem for one equal to the whole text, and both give its
 * index or -1; SameIgnoringCase compares two strings directly. The four i's count as one letter,
 * while ö and o stay apart.
 */
#include "item_completion.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

const std::vector<std::u16string> kRadiators = {u"Panel Radyatör", u"Döküm Dilimli Radyatör"};

TEST(ItemCompletion, TypedTextCompletesToTheFirstItemItBegins) {
    struct Case {
        std::u16string typed;
        int item;
    };
    const Case cases[] = {
        {u"p", 0},
        {u"PANEL R", 0},
        {u"panel radyatör", 0},
        {u"PANEL RADYATÖR", 0},
        {u"d", 1},
        // The four i's of a Turkish or an English keyboard, in either case.
        {u"DÖKÜM Dİ", 1},
        {u"DÖKÜM DI", 1},
        {u"döküm di", 1},
        {u"döküm dı", 1},
        {u"DÖKÜM DİLİMLİ", 1},
        {u"döküm dilimli", 1},
        {u"DÖKÜM DILIMLI", 1},
        {u"Döküm Dİlımli radyatÖr", 1},
        // The dotted letters are not their undotted ones, nor the other way round.
        {u"DOKUM", -1},
        {u"Panel Radyator", -1},
        {u"Panel Radyatörx", -1},
        {u"Panel  ", -1},
        {u"x", -1},
        {u"", 0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(calc::CompletedItem(kRadiators, c.typed), c.item)
            << std::string(c.typed.begin(), c.typed.end());
    }
    EXPECT_EQ(calc::CompletedItem({}, u"p"), -1);
}

TEST(ItemCompletion, WholeTextNamesAnItem) {
    EXPECT_EQ(calc::NamedItem(kRadiators, u"PANEL RADYATÖR"), 0);
    EXPECT_EQ(calc::NamedItem(kRadiators, u"DÖKÜM DİLİMLİ RADYATÖR"), 1);
    EXPECT_EQ(calc::NamedItem(kRadiators, u"döküm dılımlı radyatör"), 1);
    EXPECT_EQ(calc::NamedItem(kRadiators, u"Döküm Dilimli"), -1);
    EXPECT_EQ(calc::NamedItem(kRadiators, u"Döküm Dilimli Radyatör "), -1);
    // Empty text begins the first item, so it completes to 0 above, yet it is no item's whole
    // name.
    EXPECT_EQ(calc::NamedItem(kRadiators, u""), -1);
}

TEST(ItemCompletion, LettersOfTheLatinAlphabetsMatchTheirOtherCase) {
    EXPECT_TRUE(calc::SameIgnoringCase(u"ÇĞÖŞÜ ÂÎÛ", u"çğöşü âîû"));
    // The distance between the cases varies: À and à lie 32 apart, Ā and ā 1, and Ÿ (U+0178)
    // stands far above ÿ (U+00FF).
    EXPECT_TRUE(calc::SameIgnoringCase(u"ÀÉÑØÞ ŸĀĹŁŇŊŹŽ", u"àéñøþ ÿāĺłňŋźž"));
    // These lie 32 apart (U+00D7, U+00F7) just as Ö and ö do, but they are signs, not two cases of
    // a letter.
    EXPECT_FALSE(calc::SameIgnoringCase(u"×", u"÷"));
    EXPECT_FALSE(calc::SameIgnoringCase(u"ß", u"SS"));
    EXPECT_FALSE(calc::SameIgnoringCase(u"Ö", u"O"));
    EXPECT_FALSE(calc::SameIgnoringCase(u"ab", u"abc"));
}

} // namespace

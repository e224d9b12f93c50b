/*
 * Checks the conversions between UTF-8 and UTF-16 both ways: valid text survives the round trip,
 * malformed UTF-8 is refused, and a lone surrogate comes out as the replacement character.
 */
#include "utf.h"

#include <gtest/gtest.h>

namespace {

TEST(Utf, RoundTripsEveryPlane) {
    const std::string text = "Kat Yüksekliği \xE2\x82\xAC \xF0\x9D\x9F\x95";
    const auto utf16 = calc::Utf8ToUtf16(text);
    ASSERT_TRUE(utf16.has_value());
    EXPECT_EQ(*utf16, u"Kat Yüksekliği € \U0001D7D5");
    EXPECT_EQ(calc::Utf16ToUtf8(*utf16), text);
}

TEST(Utf, RejectsMalformedUtf8) {
    // In order: a stray continuation byte, a cut sequence, two overlong forms of '/', an encoded
    // surrogate, a value past U+10FFFF, and bytes that can never lead.
    for (const std::string bad : {"\x80", "\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80",
                                  "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "a\xFF"}) {
        EXPECT_FALSE(calc::Utf8ToUtf16(bad).has_value()) << bad.size();
    }
}

TEST(Utf, ReplacesLoneSurrogatesWhenWritingUtf8) {
    // The literals are split because a 'b' directly after the escape would be read as another hex
    // digit.
    EXPECT_EQ(calc::Utf16ToUtf8(u"a\xD800"
                                u"b\xDC00"),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
}

// The forms that write into a kept string replace or append, and leave nothing half-written.
TEST(Utf, AssignAndAppendIntoKeptStrings) {
    std::u16string utf16 = u"earlier and longer";
    EXPECT_TRUE(calc::AssignUtf16("d\xC3\xB6k\xC3\xBCm", utf16));
    EXPECT_EQ(utf16, u"d\u00F6k\u00FCm");
    EXPECT_FALSE(calc::AssignUtf16("12\xC3", utf16));
    EXPECT_EQ(utf16, u"");

    std::string utf8 = "error\t";
    calc::AppendUtf8(u"'\u00FC\u00E7' ", utf8);
    calc::AppendUtf8(u"lt", utf8);
    EXPECT_EQ(utf8, "error\t'\xC3\xBC\xC3\xA7' lt");
}

} // namespace

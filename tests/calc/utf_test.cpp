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
    for (const std::string bad : {"\x80", "\xC3", "\xC0\xAF", "\xE0\x80\xAF", "\xED\xA0\x80",
                                  "\xF4\x90\x80\x80", "\xF8\x88\x80\x80\x80", "a\xFF"}) {
        EXPECT_FALSE(calc::Utf8ToUtf16(bad).has_value()) << bad.size();
    }
}

TEST(Utf, ReplacesLoneSurrogatesWhenWritingUtf8) {
    EXPECT_EQ(calc::Utf16ToUtf8(u"a\xD800"
                                u"b\xDC00"),
              "a\xEF\xBF\xBD"
              "b\xEF\xBF\xBD");
}

} // namespace

#include "format_settings.h"

#include <gtest/gtest.h>
#include <locale>
#include <stdexcept>

namespace {

bool LocaleAvailable(const char* name) {
    try {
        const std::locale locale{name};
        return locale.name() == name;
    } catch (const std::runtime_error&) {
        return false;
    }
}

TEST(FormatSettings, TakesTheLocalesDecimalSeparator) {
    EXPECT_EQ(calc::FormatSettingsFromLocale("C").DecimalSeparator, u'.');
    for (const char* name : {"tr_TR.UTF-8", "de_DE.UTF-8"}) {
        if (LocaleAvailable(name)) {
            EXPECT_EQ(calc::FormatSettingsFromLocale(name).DecimalSeparator, u',') << name;
        }
    }
}

TEST(FormatSettings, FallsBackToTheFullStopForAnUnknownLocale) {
    EXPECT_EQ(calc::FormatSettingsFromLocale("xx_NOWHERE.UTF-8").DecimalSeparator, u'.');
}

// A separator given as a code point (the web page's, from the browser's language) is taken
// when one UTF-16 code unit holds it, as a locale's is.
TEST(FormatSettings, TakesASeparatorThatOneCodeUnitHolds) {
    struct Case {
        char32_t separator;
        char16_t taken;
    };
    for (const Case& c : {Case{U',', u','}, Case{U'.', u'.'}, Case{U'\u066B', u'\u066B'},
                          Case{U'\uFFFF', u'\uFFFF'}, Case{0, u'.'}, Case{0xD800, u'.'},
                          Case{0xDFFF, u'.'}, Case{0x10000, u'.'}, Case{0x110000, u'.'}}) {
        EXPECT_EQ(calc::FormatSettingsWithSeparator(c.separator).DecimalSeparator, c.taken)
            << static_cast<unsigned>(c.separator);
    }
}

} // namespace

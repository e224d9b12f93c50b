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

} // namespace

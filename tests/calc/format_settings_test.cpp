#include "format_settings.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <locale>
#include <map>
#include <stdexcept>
#include <string>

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

#ifndef _WIN32
// Elsewhere than on Windows (which reads the regional settings) the user's locale comes from
// the environment: each case sets the variables that decide it
// and puts back what was there before.
class FormatSettingsFromEnvironment : public ::testing::Test {
protected:
    void SetUp() override {
        for (const char* name : kVariables) {
            if (const char* value = std::getenv(name)) {
                saved_[name] = value;
            }
            unsetenv(name);
        }
    }
    void TearDown() override {
        for (const char* name : kVariables) {
            const auto found = saved_.find(name);
            if (found != saved_.end()) {
                setenv(name, found->second.c_str(), 1);
            } else {
                unsetenv(name);
            }
        }
    }

    static constexpr const char* kVariables[] = {"LC_ALL", "LC_NUMERIC", "LC_CTYPE",
                                                 "LANG",   "LC_TIME",    "LC_MESSAGES"};

private:
    std::map<std::string, std::string> saved_;
};

TEST_F(FormatSettingsFromEnvironment, OnlyTheNumericCategoryDecides) {
    if (!LocaleAvailable("tr_TR.UTF-8")) {
        GTEST_SKIP() << "tr_TR.UTF-8 is not installed";
    }
    struct Case {
        const char* lcAll;
        const char* lcNumeric;
        const char* lang;
        const char* other; // LC_CTYPE, LC_TIME and LC_MESSAGES
        char16_t separator;
    };
    // A broken setting of another category (macOS's ssh sends LC_CTYPE=UTF-8) leaves the
    // separator alone; LC_ALL overrides LC_NUMERIC, which overrides LANG.
    const Case cases[] = {
        {nullptr, nullptr, "tr_TR.UTF-8", nullptr, u','},
        {nullptr, nullptr, "tr_TR.UTF-8", "UTF-8", u','},
        {nullptr, nullptr, "tr_TR.UTF-8", "xx_NOWHERE.UTF-8", u','},
        {nullptr, "tr_TR.UTF-8", "C", "UTF-8", u','},
        {nullptr, "C", "tr_TR.UTF-8", "UTF-8", u'.'},
        {"tr_TR.UTF-8", "C", "C", nullptr, u','},
        {"C", "tr_TR.UTF-8", "tr_TR.UTF-8", nullptr, u'.'},
        {nullptr, "xx_NOWHERE.UTF-8", "tr_TR.UTF-8", nullptr, u'.'},
        {nullptr, nullptr, nullptr, "tr_TR.UTF-8", u'.'},
    };
    const auto set = [](const char* name, const char* value) {
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    };
    for (const Case& c : cases) {
        set("LC_ALL", c.lcAll);
        set("LC_NUMERIC", c.lcNumeric);
        set("LANG", c.lang);
        for (const char* name : {"LC_CTYPE", "LC_TIME", "LC_MESSAGES"}) {
            set(name, c.other);
        }
        EXPECT_EQ(calc::FormatSettingsFromLocale().DecimalSeparator, c.separator)
            << "LC_ALL=" << (c.lcAll ? c.lcAll : "(unset)")
            << " LC_NUMERIC=" << (c.lcNumeric ? c.lcNumeric : "(unset)")
            << " LANG=" << (c.lang ? c.lang : "(unset)")
            << " others=" << (c.other ? c.other : "(unset)");
    }
}
#endif

} // namespace

/*
 * Checks the text shown for a failure and the language attached to it. ShownMessage adds a full
 * stop only after a last code unit greater than the full stop's own, U+002E: "a/" ends in U+002F
 * and gets one, "a-" ends in U+002D and does not. The second test runs the real calculation and
 * reads the language from its Failure.
 */
#include "shown_message.h"
#include "tank_volume.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>

namespace {

TEST(ShownMessage, EndsWithAFullStopUnlessItEndsBelowIt) {
    struct Case {
        std::u16string message;
        std::u16string shown;
    };
    const Case cases[] = {
        {u"Floating point overflow", u"Floating point overflow."},
        {u"''5,5'' is not a valid integer value", u"''5,5'' is not a valid integer value."},
        {u"Lütfen radyatör türünü seçin", u"Lütfen radyatör türünü seçin."},
        {u"Error 42", u"Error 42."},
        {u"x\U0001D7D5", u"x\U0001D7D5."},
        {u"'x'", u"'x'"},
        {u"a/", u"a/."},
        {u"Done.", u"Done."},
        {u"Stop!", u"Stop!"},
        {u"a,", u"a,"},
        {u"a-", u"a-"},
        {u"line\n", u"line\n"},
        {u"", u""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(calc::ShownMessage(c.message), c.shown);
    }
}

// The messages as the calculation gives them: every one is English but the radiator's.
TEST(MessageLanguage, TurkishOnlyForTheProgramsOwnMessage) {
    struct Case {
        std::u16string capacity;
        std::u16string height;
        std::u16string storeys;
        // An int, cast at the call, so that a row can hold -1, for which the calculation answers
        // with its own Turkish message.
        int radiator;
        std::string_view language;
    };
    // The last row's height, 1 and 309 zeros, is well formed but past the largest double, about
    // 1.8E308.
    const Case cases[] = {
        {u"100", u"3", u"5", -1, "tr"},
        {u"", u"3", u"5", 0, "en"},
        {u"100", u"3", u"5,5", 0, "en"},
        {u"1", u"1" + std::u16string(309, u'0'), u"5", 0, "en"},
    };
    for (const Case& c : cases) {
        calc::TankVolumeWorking working;
        const calc::Failure failure =
            calc::CalculateTankVolume(
                {c.capacity, c.height, c.storeys, static_cast<calc::RadiatorType>(c.radiator)},
                calc::TFormatSettings{.DecimalSeparator = u','}, working)
                .failure;
        EXPECT_TRUE(failure) << "no failure for radiator " << c.radiator;
        EXPECT_EQ(failure.language, c.language);
    }
}

} // namespace

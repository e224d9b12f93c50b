#include "exceptions.h"
#include "shown_message.h"
#include "tank_volume.h"

#include <gtest/gtest.h>
#include <string>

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

// The messages as the calculation throws them: every one is English but the radiator's.
TEST(MessageLanguage, TurkishOnlyForTheProgramsOwnMessage) {
    struct Case {
        std::u16string capacity;
        std::u16string height;
        std::u16string storeys;
        int radiator;
        const char* language;
    };
    const Case cases[] = {
        {u"100", u"3", u"5", -1, "tr"},
        {u"", u"3", u"5", 0, "en"},
        {u"100", u"3", u"5,5", 0, "en"},
        {u"1", u"1" + std::u16string(309, u'0'), u"5", 0, "en"},
    };
    for (const Case& c : cases) {
        try {
            calc::TankVolumeWorking working;
            (void)calc::CalculateTankVolume(
                {c.capacity, c.height, c.storeys, static_cast<calc::RadiatorType>(c.radiator)},
                calc::TFormatSettings{.DecimalSeparator = u','}, working);
            ADD_FAILURE() << "no failure for radiator " << c.radiator;
        } catch (const calc::Exception& failure) {
            EXPECT_STREQ(calc::MessageLanguage(failure.Message()), c.language);
        }
    }
}

} // namespace

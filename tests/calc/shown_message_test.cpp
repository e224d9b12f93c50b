#include "shown_message.h"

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

} // namespace

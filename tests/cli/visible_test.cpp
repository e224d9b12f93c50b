#include "visible.h"

#include <gtest/gtest.h>
#include <string>

namespace {

struct Case {
    std::string text;
    std::string shown;
};

class CliVisible : public testing::TestWithParam<Case> {};

TEST_P(CliVisible, EscapesWhatWouldActOnATerminal) {
    EXPECT_EQ(cli::Visible(GetParam().text), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(
    Cli, CliVisible,
    testing::Values(
        // Ordinary text, Turkish letters and other scripts stay byte for byte.
        Case{"'2,8' is not a valid floating point value",
             "'2,8' is not a valid floating point value"},
        Case{"d\xC3\xB6k\xC3\xBCm \xE2\x82\xAC \xF0\x9F\x94\xA5 \\",
             "d\xC3\xB6k\xC3\xBCm \xE2\x82\xAC \xF0\x9F\x94\xA5 \\"},
        // C0 controls, the tab and DEL; NUL inside the text.
        Case{"1\x1B[2J", "1\\x1B[2J"}, Case{std::string("a\0b\tc\x7F", 6), "a\\x00b\\x09c\\x7F"},
        // C1 controls (U+009B is a one-character escape sequence introducer on some terminals).
        Case{"\xC2\x9B"
             "31m",
             "\\u009B31m"},
        // Bytes that are not UTF-8: a stray continuation, a truncated sequence, an overlong
        // form, an encoded surrogate.
        Case{"\x80x\xE2\x82", "\\x80x\\xE2\\x82"},
        Case{"\xC0\xAF\xED\xA0\x80", "\\xC0\\xAF\\xED\\xA0\\x80"}));

} // namespace

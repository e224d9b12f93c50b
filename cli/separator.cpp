/*
 * Accepts a single UTF-16 unit as the decimal separator or answers with a message. The tests run
 * from encoding and length to the character itself, since the later ones read the first unit and
 * need it to exist.
 */
#include "separator.h"

#include "utf.h"

namespace cli {

namespace {

bool IsNumberSyntax(char16_t unit) {
    return (unit >= u'0' && unit <= u'9') || unit == u'+' || unit == u'-' || unit == u'e' ||
           unit == u'E' || unit == u' ';
}

// C0, DEL and C1; U+00A0, the no-break space, lies just past the end and passes.
bool IsControl(char16_t unit) {
    return unit < 0x20 || (unit >= 0x7F && unit < 0xA0);
}

} // namespace

std::variant<char16_t, std::string> ParseSeparator(std::string_view value) {
    const auto text = calc::Utf8ToUtf16(value);
    if (!text) {
        return std::string("--separator: the value is not valid UTF-8");
    }
    if (text->empty()) {
        return std::string("--separator needs one character, got an empty value");
    }
    // Built by appending: GCC 12 warns falsely (-Wrestrict) about "'" + std::string at -O3.
    std::string quoted = "'";
    quoted.append(value).append("'");
    // An emoji such as U+1F600 is one character but two units, D83D DE00, so it gets its own
    // message.
    if (text->size() == 2 && (*text)[0] >= 0xD800 && (*text)[0] <= 0xDBFF) {
        return "--separator: " + quoted +
               " is outside the Basic Multilingual Plane and cannot be a decimal separator";
    }
    if (text->size() != 1) {
        return "--separator takes exactly one character, got " + quoted;
    }
    const char16_t unit = (*text)[0];
    if (IsControl(unit)) {
        return std::string("--separator: a control character cannot be a decimal separator");
    }
    if (IsNumberSyntax(unit)) {
        return "--separator: " + quoted +
               " cannot be a decimal separator, it is already part of how numbers are written";
    }
    return unit;
}

} // namespace cli

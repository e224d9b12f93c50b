// Reading a decimal text (the height and capacity fields).
//
// Input: the first character is the decimal separator in force, the rest is the text.
// Properties:
//   - the work is linear in the text's length and no character is looked at more than a few
//     times;
//   - a text outside the syntax is refused; a text inside it whose digits fit in 64 bits is
//     accepted, and with an exponent of at most 27 its value is the correctly rounded extended
//     value (the x87's strtold as reference);
//   - a value that fits in a double, rendered and read back with the same separator, renders
//     to the same text, which follows the rendering rules.

#include "check.h"
#include "decimal_reader.h"
#include "extended.h"
#include "float_format.h"
#include "fuzz_text.h"
#include "rendering.h"
#include "work_probe.h"
#include "x87.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>

namespace {

using fuzz::Check;
using fuzz::Printable;

// Measured: a digit costs about 10 loads and the scaling at the end about 30, and the reader
// looks at a character at most 6 times. The bounds leave room for changes in the code and
// still catch anything quadratic on the inputs of a few thousand characters fuzzing makes.
constexpr fuzz::LinearBound kBound{.perUnit = 64, .fixed = 4000, .readsPerUnit = 16};

// The text as the syntax sees it, worked out independently of the reader.
struct Syntax {
    bool valid = false;
    bool negative = false;
    std::string digits;        // integer and fraction digits together: M
    std::int64_t exponent = 0; // k: the exponent less the number of fraction digits
};

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

Syntax ParseSyntax(std::u16string_view text, char16_t separator) {
    Syntax syntax;
    std::size_t i = 0;
    const auto at = [&text](std::size_t n) { return n < text.size() ? text[n] : u'\0'; };
    while (at(i) == u' ') {
        ++i;
    }
    if (at(i) == u'+' || at(i) == u'-') {
        syntax.negative = at(i) == u'-';
        ++i;
    }
    std::size_t integerDigits = 0;
    while (IsDigit(at(i))) {
        syntax.digits += static_cast<char>(text[i++]);
        ++integerDigits;
    }
    bool separatorSeen = false;
    if (i < text.size() && text[i] == separator) {
        separatorSeen = true;
        ++i;
        while (IsDigit(at(i))) {
            syntax.digits += static_cast<char>(text[i++]);
            --syntax.exponent;
        }
    }
    if (integerDigits == 0 && !separatorSeen) {
        return syntax;
    }
    if (at(i) == u'E' || at(i) == u'e') {
        ++i;
        bool negativeExponent = false;
        if (at(i) == u'+' || at(i) == u'-') {
            negativeExponent = at(i) == u'-';
            ++i;
        }
        std::int64_t n = 0;
        while (n < 500 && IsDigit(at(i))) {
            n = n * 10 + (text[i++] - u'0');
        }
        syntax.exponent += negativeExponent ? -n : n;
    }
    while (at(i) == u' ') {
        ++i;
    }
    syntax.valid = i == text.size();
    return syntax;
}

// M when it is below 2^64.
std::optional<std::uint64_t> SmallMantissa(const std::string& digits) {
    std::uint64_t m = 0;
    for (const char c : digits) {
        const auto digit = static_cast<std::uint64_t>(c - '0');
        if (m > (UINT64_MAX - digit) / 10) {
            return std::nullopt;
        }
        m = m * 10 + digit;
    }
    return m;
}

void CheckAgainstSyntax(std::u16string_view text, char16_t separator,
                        const std::optional<calc::Extended>& value) {
    const Syntax syntax = ParseSyntax(text, separator);
    if (!syntax.valid) {
        Check(!value, "accepted outside the syntax: " + Printable(text));
        return;
    }
    const auto m = SmallMantissa(syntax.digits);
    if (!m || std::llabs(syntax.exponent) > 4900) {
        return; // whether it fits the extended range is the reader's to say
    }
    Check(value.has_value(), "refused although its value fits: " + Printable(text));
    if (!fuzz::kLongDoubleIsX87 || std::llabs(syntax.exponent) > 27) {
        return;
    }
    // Below 2^64 with an exact power of ten: one rounding, as strtold does it.
    const std::string reference =
        (syntax.negative ? "-" : "") + std::to_string(*m) + "e" + std::to_string(syntax.exponent);
    const long double expected = std::strtold(reference.c_str(), nullptr);
    Check(fuzz::SameBits(*value, expected),
          "not the correctly rounded value: " + Printable(text) + " (reference " + reference + ")");
}

void CheckRoundTrip(double value, char16_t separator) {
    const std::u16string shown = calc::FormatGeneral15(value, separator);
    Check(fuzz::IsRenderedNumber(shown, separator),
          "rendering breaks its rules: " + Printable(shown));
    const auto reread = calc::ReadDecimal(shown, separator);
    Check(reread.has_value(), "its own rendering is refused: " + Printable(shown));
    const auto again = calc::RoundToDouble(*reread);
    if (!again) {
        // Fifteen digits of the largest doubles round up past the double range
        // (1.79769313486232E308): only there may the text read back overflow.
        Check(std::fabs(value) > 1.797693134862315e308,
              "its own rendering overflows: " + Printable(shown));
        return;
    }
    Check(calc::FormatGeneral15(*again, separator) == shown,
          "rendering does not survive reading back: " + Printable(shown));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = fuzz::DecodeSeparatedText(std::span(data, size));
    if (!input) {
        return 0;
    }
    const auto& [separator, text] = *input;

    fuzz::BeginWork({text});
    const std::optional<calc::Extended> value = calc::ReadDecimal(text, separator);
    fuzz::CheckLinear(fuzz::EndWork(), text.size(), kBound);

    CheckAgainstSyntax(text, separator, value);
    if (value) {
        if (const auto rounded = calc::RoundToDouble(*value)) {
            CheckRoundTrip(*rounded, separator);
        }
    }
    return 0;
}

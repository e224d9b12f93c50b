/*
 * Checks that a text is spelt exactly as the format allows, consuming it from the front.
 * IsRenderedNumber strips the sign, then an E anywhere sends the text to IsScientific and its
 * absence to IsFixed. Both peel off digit runs with TakeDigits, which shortens their view, so each
 * check relies on the steps before it. Only the exponent is ever computed; the other limits are
 * read off digit counts and positions.
 */
#include "rendering.h"

#include <cstddef>

namespace fuzz {

namespace {

constexpr std::size_t kMaxSignificantDigits = 15;

bool IsDigit(char16_t c) {
    return c >= u'0' && c <= u'9';
}

// Takes the run of digits at the front of `text`.
std::u16string_view TakeDigits(std::u16string_view& text) {
    std::size_t n = 0;
    while (n < text.size() && IsDigit(text[n])) {
        ++n;
    }
    // Cut before the prefix goes: afterwards the same substr would give the characters behind the
    // run.
    const std::u16string_view digits = text.substr(0, n);
    text.remove_prefix(n);
    return digits;
}

// Counts from the first non-zero digit to the last, zeros between them included: "00120" gives 3 -
// 2 + 1 = 2.
std::size_t SignificantDigits(std::u16string_view digits) {
    const std::size_t first = digits.find_first_not_of(u'0');
    if (first == std::u16string_view::npos) {
        return 0;
    }
    return digits.find_last_not_of(u'0') - first + 1;
}

// "d" or "d<sep>digits" with a non-zero d and no trailing zero, then "E[-]n".
bool IsScientific(std::u16string_view text, char16_t separator) {
    const std::u16string_view lead = TakeDigits(text);
    if (lead.size() != 1 || lead[0] == u'0') {
        return false;
    }
    std::u16string_view fraction;
    if (!text.empty() && text[0] == separator) {
        text.remove_prefix(1);
        fraction = TakeDigits(text);
        if (fraction.empty() || fraction.back() == u'0') {
            return false;
        }
    }
    // The 1 is the lead digit, which leaves at most 14 for the fraction.
    if (1 + fraction.size() > kMaxSignificantDigits || text.empty() || text[0] != u'E') {
        return false;
    }
    text.remove_prefix(1);
    const bool negative = !text.empty() && text[0] == u'-';
    if (negative) {
        text.remove_prefix(1);
    }
    const std::u16string_view exponent = TakeDigits(text);
    // Refuses "E+20" too, since the plus leaves the run empty. Three digits keep the value below
    // 1000.
    if (!text.empty() || exponent.empty() || exponent[0] == u'0' || exponent.size() > 3) {
        return false;
    }
    int value = 0;
    for (const char16_t c : exponent) {
        value = value * 10 + (c - u'0');
    }
    // Fixed notation covers 10^-4 up to (not including) 10^15.
    return negative ? value >= 5 : value >= 15;
}

bool IsFixed(std::u16string_view text, char16_t separator) {
    const std::u16string_view integer = TakeDigits(text);
    if (integer.empty() || integer.size() > kMaxSignificantDigits ||
        (integer.size() > 1 && integer[0] == u'0')) {
        return false;
    }
    if (text.empty()) {
        return true;
    }
    if (text[0] != separator) {
        return false;
    }
    text.remove_prefix(1);
    const std::u16string_view fraction = TakeDigits(text);
    if (!text.empty() || fraction.empty() || fraction.back() == u'0') {
        return false;
    }
    // The zeros in front are not significant: "0.00012" has its first non-zero digit at index 3
    // and counts two digits.
    if (integer == u"0") {
        // 0.0001 at the least: at most three zeros after the separator.
        return fraction.find_first_not_of(u'0') <= 3 &&
               SignificantDigits(fraction) <= kMaxSignificantDigits;
    }
    // The integer part starts with a non-zero digit here, so inner zeros count as well: "100.5"
    // uses four.
    return integer.size() + fraction.size() <= kMaxSignificantDigits;
}

} // namespace

bool IsRenderedNumber(std::u16string_view text, char16_t separator) {
    if (text == u"0") {
        return true;
    }
    if (!text.empty() && text[0] == u'-') {
        text.remove_prefix(1);
        if (text == u"0") {
            return false; // negative zero shows as "0"
        }
    }
    if (text.find(u'E') != std::u16string_view::npos) {
        return IsScientific(text, separator);
    }
    return text != u"0" && IsFixed(text, separator);
}

} // namespace fuzz

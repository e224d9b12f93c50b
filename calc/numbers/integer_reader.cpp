/*
 * Turns a UTF-16 text into a signed 32-bit integer in one pass from the left: spaces, then a sign,
 * then a prefix that decides between hexadecimal and decimal. The digit readers return an unsigned
 * value that knows nothing of the sign, or nothing at the first character that does not fit. The
 * sign is applied last, in unsigned arithmetic, because the two forms accept different ranges.
 */
#include "integer_reader.h"

#include <cstddef>

namespace calc {

namespace {

std::optional<std::uint32_t> HexDigitValue(char16_t c) noexcept {
    if (c >= u'0' && c <= u'9') {
        return c - u'0';
    }
    if (c >= u'A' && c <= u'F') {
        return c - u'A' + 10;
    }
    if (c >= u'a' && c <= u'f') {
        return c - u'a' + 10;
    }
    return std::nullopt;
}

std::optional<std::uint32_t> ReadHexDigits(std::u16string_view digits) noexcept {
    if (digits.empty()) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    for (const char16_t c : digits) {
        const auto digit = HexDigitValue(c);
        // One more digit must not push the pattern past 32 bits.
        if (!digit || value > 0x0FFF'FFFFU) {
            return std::nullopt;
        }
        value = (value << 4) | *digit;
    }
    return value;
}

// The magnitude, up to 2^31 (the magnitude of the most negative value).
std::optional<std::uint32_t> ReadDecimalDigits(std::u16string_view digits) noexcept {
    if (digits.empty()) {
        return std::nullopt;
    }
    constexpr std::uint32_t kLimit = 0x8000'0000U;
    std::uint32_t value = 0;
    for (const char16_t c : digits) {
        if (c < u'0' || c > u'9') {
            return std::nullopt;
        }
        const auto digit = static_cast<std::uint32_t>(c - u'0');
        // Tested before multiplying, so that value * 10 + digit can neither pass 2^31 nor wrap:
        // after 214748364 the bound is 214748364 for an 8, which is accepted, and 214748363 for a
        // 9, which is refused.
        if (value > (kLimit - digit) / 10) {
            return std::nullopt;
        }
        value = value * 10 + digit;
    }
    return value;
}

} // namespace

std::optional<std::int32_t> ReadInteger(std::u16string_view text) noexcept {
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'+')) {
        negative = text[i] == u'-';
        ++i;
    }
    const std::u16string_view rest = text.substr(i);

    std::size_t prefix = 0;
    if (!rest.empty() && (rest[0] == u'$' || rest[0] == u'x' || rest[0] == u'X')) {
        prefix = 1;
    } else if (rest.size() >= 2 && rest[0] == u'0' && (rest[1] == u'x' || rest[1] == u'X')) {
        prefix = 2;
    }
    if (prefix != 0) {
        const auto pattern = ReadHexDigits(rest.substr(prefix));
        if (!pattern) {
            return std::nullopt;
        }
        // Two's complement in unsigned arithmetic, where wrapping is defined.
        const std::uint32_t bits = negative ? 0U - *pattern : *pattern;
        return static_cast<std::int32_t>(bits);
    }

    const auto magnitude = ReadDecimalDigits(rest);
    // 2^31 itself is valid only after a minus: 2147483648 is refused, while for -2147483648 the
    // negation 0U - 0x80000000 gives the same bits, the lowest value.
    if (!magnitude || (!negative && *magnitude > 0x7FFF'FFFFU)) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(negative ? 0U - *magnitude : *magnitude);
}

} // namespace calc

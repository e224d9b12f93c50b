// Reading an integer text (the storeys field).
//
// Input: the text. Properties:
//   - the work is linear in the text's length and no character is looked at more than a few
//     times;
//   - the result is the one of a second, deliberately plain reading of the same syntax
//     (decimal within the 32-bit range, or a hexadecimal 32-bit pattern after $, x, X or 0x);
//   - a value read back from its decimal text is the same value.

#include "check.h"
#include "fuzz_text.h"
#include "integer_reader.h"
#include "work_probe.h"

#include <cstdint>
#include <optional>
#include <span>
#include <string>

namespace {

using fuzz::Check;
using fuzz::Printable;

constexpr fuzz::LinearBound kBound{.perUnit = 64, .fixed = 1000, .readsPerUnit = 16};

std::optional<int> HexDigit(char16_t c) {
    for (int value = 0; value < 16; ++value) {
        if (c == u"0123456789ABCDEF"[value] || c == u"0123456789abcdef"[value]) {
            return value;
        }
    }
    return std::nullopt;
}

// The syntax spelt out once more, on 64-bit arithmetic with an early stop.
std::optional<std::int32_t> Reference(std::u16string_view text) {
    std::size_t i = 0;
    while (i < text.size() && text[i] == u' ') {
        ++i;
    }
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    std::u16string_view rest = text.substr(i);
    const bool hex = rest.starts_with(u'$') || rest.starts_with(u'x') || rest.starts_with(u'X') ||
                     rest.starts_with(u"0x") || rest.starts_with(u"0X");
    if (hex) {
        rest.remove_prefix(rest[0] == u'0' ? 2 : 1);
    }
    if (rest.empty()) {
        return std::nullopt;
    }
    std::int64_t magnitude = 0;
    for (const char16_t c : rest) {
        std::optional<int> digit = HexDigit(c);
        if (!hex && digit >= 10) {
            digit.reset();
        }
        if (!digit) {
            return std::nullopt;
        }
        magnitude = magnitude * (hex ? 16 : 10) + *digit;
        if (magnitude > (hex ? 0xFFFF'FFFFLL : 0x8000'0000LL)) {
            return std::nullopt;
        }
    }
    if (hex) {
        const auto bits = static_cast<std::uint32_t>(magnitude);
        return static_cast<std::int32_t>(negative ? 0U - bits : bits);
    }
    const std::int64_t value = negative ? -magnitude : magnitude;
    if (value > INT32_MAX) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(value);
}

std::u16string DecimalText(std::int32_t value) {
    const std::string ascii = std::to_string(value);
    return {ascii.begin(), ascii.end()};
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::u16string text = fuzz::DecodeFuzzText(std::span(data, size));

    fuzz::BeginWork({text});
    const std::optional<std::int32_t> value = calc::ReadInteger(text);
    fuzz::CheckLinear(fuzz::EndWork(), text.size(), kBound);

    const std::optional<std::int32_t> expected = Reference(text);
    Check(value == expected,
          "read as " + (value ? std::to_string(*value) : "invalid") + " instead of " +
              (expected ? std::to_string(*expected) : "invalid") + ": " + Printable(text));
    if (value) {
        Check(calc::ReadInteger(DecimalText(*value)) == value,
              "does not read back: " + std::to_string(*value));
    }
    return 0;
}

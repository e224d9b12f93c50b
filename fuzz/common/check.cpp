/*
 * Reports broken properties and renders UTF-16 for those reports in printable ASCII.
 */
#include "check.h"

#include <array>
#include <cstdio>
#include <cstdlib>

namespace fuzz {

void Fail(const std::string& what) {
    std::fprintf(stderr, "\nproperty broken: %s\n", what.c_str());
    // abort need not flush streams, so the report is pushed out first.
    std::fflush(stderr);
    std::abort();
}

std::string Printable(std::u16string_view text) {
    constexpr std::size_t kShown = 200;
    std::string out;
    const auto append = [&out](char16_t unit) {
        if (unit >= 0x20 && unit < 0x7F) {
            out += static_cast<char>(unit);
            return;
        }
        // Seven bytes are used: backslash, u, four digits and the terminating null.
        std::array<char, 8> escaped{};
        std::snprintf(escaped.data(), escaped.size(), "\\u%04X", static_cast<unsigned>(unit));
        out += escaped.data();
    };
    if (text.size() <= kShown) {
        for (const char16_t unit : text) {
            append(unit);
        }
        return out;
    }
    // 250 units give the first 100, the count and the last 100; 200 or fewer appear whole.
    for (const char16_t unit : text.substr(0, kShown / 2)) {
        append(unit);
    }
    out += "...(" + std::to_string(text.size()) + " code units)...";
    for (const char16_t unit : text.substr(text.size() - kShown / 2)) {
        append(unit);
    }
    return out;
}

} // namespace fuzz

#pragma once

#include <string>
#include <string_view>

namespace fuzz {

// Reports a broken property and aborts, so that libFuzzer keeps the input as a crash.
[[noreturn]] void Fail(const std::string& what);

inline void Check(bool holds, const std::string& what) {
    if (!holds) {
        Fail(what);
    }
}

// A UTF-16 text made printable for a report: ASCII as it is, other units as \uXXXX, and long
// texts cut in the middle.
[[nodiscard]] std::string Printable(std::u16string_view text);

} // namespace fuzz

#pragma once

#include <bit>
#include <type_traits>

namespace calc {

// std::bit_cast, or the compiler built-in it is made of where the library lacks it (the libc++
// of Debian's emscripten, which builds the web page).
template <typename To, typename From>
requires(sizeof(To) == sizeof(From) && std::is_trivially_copyable_v<To> &&
         std::is_trivially_copyable_v<From>) [[nodiscard]] constexpr To
    BitCast(const From& from) noexcept {
#if defined(__cpp_lib_bit_cast)
    return std::bit_cast<To>(from);
#else
    return __builtin_bit_cast(To, from);
#endif
}

} // namespace calc

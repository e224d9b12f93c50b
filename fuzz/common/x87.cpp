/*
 * Carries values between calc::Extended and long double by copying bytes, so no arithmetic or
 * rounding can alter what is compared.
 */
#include "x87.h"

#include <cstdint>
#include <cstring>

namespace fuzz {

// The x87 layout in memory: the 64-bit significand, then the sign and 15-bit exponent.
long double ToLongDouble(calc::Extended value) {
    long double result = 0;
    const std::uint64_t significand = value.Significand();
    const std::uint16_t signExponent = value.SignExponent();
    std::memcpy(&result, &significand, sizeof significand);
    std::memcpy(reinterpret_cast<char*>(&result) + sizeof significand, &signExponent,
                sizeof signExponent);
    return result;
}

// Compares only the ten bytes that hold the value, because the padding after them in a long double
// is unspecified. NaNs match when their bits do.
bool SameBits(calc::Extended value, long double reference) {
    std::uint64_t significand = 0;
    std::uint16_t signExponent = 0;
    std::memcpy(&significand, &reference, sizeof significand);
    std::memcpy(&signExponent, reinterpret_cast<const char*>(&reference) + sizeof significand,
                sizeof signExponent);
    return significand == value.Significand() && signExponent == value.SignExponent();
}

} // namespace fuzz

/*
 * Splits the exponent's magnitude into three table indexes and applies the matching powers one
 * after another, multiplying or dividing by the sign of k.
 */
#include "pow10.h"

#include "pow10_table.h"

namespace calc {

Extended ScaleByPowerOfTen(Extended x, std::int64_t k) noexcept {
    if (k == 0) {
        return x;
    }
    // Negated as unsigned, since -k would overflow for the lowest 64-bit value.
    const std::uint64_t m =
        k < 0 ? 0 - static_cast<std::uint64_t>(k) : static_cast<std::uint64_t>(k);
    if (m >= 5120) {
        if (k < 0 || x.IsZero()) {
            return Extended{static_cast<std::uint16_t>(x.SignExponent() & Extended::kSignBit), 0};
        }
        return Extended::Infinity(x.IsNegative());
    }
    const auto apply = [k](Extended value, Extended factor) {
        return k > 0 ? value * factor : value / factor;
    };
    // For k = -1000 the divisors are 10^8, 10^480 and 10^512.
    x = apply(x, kPowersOfTenUnits[m % 32]);
    if (const std::uint64_t j = (m / 32) % 16; j != 0) {
        x = apply(x, kPowersOfTenThirtyTwos[j]);
    }
    if (const std::uint64_t i = m / 512; i != 0) {
        x = apply(x, kPowersOfTenFiveHundredTwelves[i]);
    }
    return x;
}

} // namespace calc

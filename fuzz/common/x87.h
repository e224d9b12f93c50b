#pragma once

#include "extended.h"

#include <limits>

namespace fuzz {

// Where long double is the x87 80-bit format (x86 and x86-64 with GCC or clang), its
// arithmetic rounds exactly as the calculation's portable extended arithmetic must, so the
// hardware serves as an independent reference for it.
inline constexpr bool kLongDoubleIsX87 = std::numeric_limits<long double>::digits == 64 &&
                                         std::numeric_limits<long double>::max_exponent == 16384;

// The same value as a long double. Precondition: kLongDoubleIsX87.
[[nodiscard]] long double ToLongDouble(calc::Extended value);

// The same bits: +0 and -0 differ here, unlike with ==.
[[nodiscard]] bool SameBits(calc::Extended value, long double reference);

} // namespace fuzz

#pragma once

#include "extended.h"

#include <array>

namespace calc {

// The extended values nearest to the powers of ten that scaling multiplies or divides by:
// 10^0 .. 10^31, 10^(32 j) for j = 0 .. 15 and 10^(512 i) for i = 0 .. 9. Exact up to 10^27
// (5^27 still fits in 64 bits); the larger ones are rounded to nearest, ties to even.
extern const std::array<Extended, 32> kPowersOfTenUnits;
extern const std::array<Extended, 16> kPowersOfTenThirtyTwos;
extern const std::array<Extended, 10> kPowersOfTenFiveHundredTwelves;

} // namespace calc

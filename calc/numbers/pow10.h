#pragma once

#include "extended.h"

#include <cstdint>

namespace calc {

// x × 10^k, the way both the reading of decimal texts and the rendering of results scale:
// with m = |k|, x is multiplied (k > 0) or divided (k < 0) by up to three factors in turn,
// each step rounded to a 64-bit significand:
//   10^(m mod 32), then 10^(32 × ((m div 32) mod 16)) if not 1, then 10^(512 × (m div 512))
//   if not 1.
// Each step is rounded, so the result can differ in the last bit from the correctly rounded
// x × 10^k, as intended.
// For m >= 5120 the factor lies beyond the extended range: the result is then 0 for k < 0,
// and for k > 0 infinity (overflow), or 0 when x is 0.
[[nodiscard]] Extended ScaleByPowerOfTen(Extended x, std::int64_t k) noexcept;

} // namespace calc

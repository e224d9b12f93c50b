#pragma once

#include "format_settings.h"

#include <string>

namespace calc {

// Renders a finite double in the general format with 15 significant digits:
//   fixed notation for 0.0001 <= |value| < 10^15 ("97,608", "0,05605488", "12902400"),
//   scientific otherwise ("5,5776E-5", "1,29024E15": no "+", no leading zeros in the
//   exponent), trailing zeros dropped, no digit grouping, "-" before negative values and "0"
//   for both zeros.
//
// The digits are the value scaled in extended precision to an 18-digit integer, then rounded
// to 15 by the 16th digit alone: a deliberate double rounding, which can differ in the 15th
// digit from both the exact decimal expansion and the shortest round-trip digits.
// Precondition: value is finite.
[[nodiscard]] std::u16string FormatGeneral15(double value, char16_t decimalSeparator);

// The same with the separator of `settings`, appended to `out`.
void AppendGeneral15(std::u16string& out, double value, const TFormatSettings& settings);

} // namespace calc

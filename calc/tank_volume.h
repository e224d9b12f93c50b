#pragma once

#include "format_settings.h"

#include <string>
#include <string_view>

namespace calc {

// Sizes the closed expansion tank:
//   V = 0.0336 × k × P × (N × H / 10 + 2) litres, k = 8.3 (panel) or 12 (cast sectional),
// and returns V as the result field shows it, followed by " lt" ("97,608 lt").
//
// heightText (H, metres) and capacityText (P, kW) are decimal texts, storeysText (N) an integer
// text; radiatorIndex is the selector's item: 0 panel, 1 cast sectional.
//
// The inputs are read and the steps computed in a fixed order, and the first failure ends the
// calculation:
//   EConvertError "'<text>' is not a valid floating point value"   height or capacity unreadable
//   EConvertError "''<text>'' is not a valid integer value"        storeys unreadable
//   EOverflow     "Floating point overflow"                        a value beyond the double range
//   EConvertError "Lütfen radyatör türünü seçin"                    no radiator type selected
// The messages quote the field's text unchanged and carry no final full stop.
[[nodiscard]] std::u16string CalculateTankVolume(std::u16string_view heightText,
                                                 std::u16string_view storeysText,
                                                 std::u16string_view capacityText,
                                                 int radiatorIndex,
                                                 const TFormatSettings& settings);

} // namespace calc

#pragma once

#include "format_settings.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace calc {

// The working of one calculation: the value of each step as the calculation used it, every
// double rounded once at the end of its step, so that checking by hand gives the same digits.
struct TankVolumeWorking {
    // How many of the steps, in this order, have their value: H, N, h, P, W, V.
    int stepsDone = 0;
    double height = 0;        // H, storey height in m
    std::int32_t storeys = 0; // N, number of storeys
    double heightTerm = 0;    // h = N × H / 10
    double capacity = 0;      // P, boiler capacity in kW
    double radiatorTerm = 0;  // W = 8.3 × P (panel) or P × 12 (cast sectional)
    double volume = 0;        // V = (0.0336 × W) × (h + 2), litres
};

inline constexpr int kTankVolumeSteps = 6;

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

// CalculateTankVolume, also giving its working: every step done before the result or the
// failure, as WorkOutTankVolume records it.
[[nodiscard]] std::u16string CalculateTankVolume(std::u16string_view heightText,
                                                 std::u16string_view storeysText,
                                                 std::u16string_view capacityText,
                                                 int radiatorIndex, const TFormatSettings& settings,
                                                 TankVolumeWorking& working);

// The steps of CalculateTankVolume, without rendering V: each step's value is recorded in
// `working` as soon as the step is done, and a failure ends them with the same exception at the
// same step, `working` then holding the steps before it. CalculateTankVolume is this plus the
// rendering, so the two cannot drift apart.
void WorkOutTankVolume(std::u16string_view heightText, std::u16string_view storeysText,
                       std::u16string_view capacityText, int radiatorIndex,
                       const TFormatSettings& settings, TankVolumeWorking& working);

} // namespace calc

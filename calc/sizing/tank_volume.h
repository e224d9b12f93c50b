#pragma once

// Sizes a closed expansion tank from the texts the user typed: the volume as the result field
// shows it or the failure that stopped the calculation, and each step's value as used.

#include "failure.h"
#include "format_settings.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace calc {

// The radiator type as the selector's item index, which both front ends hand through unchanged:
// any other index, like None, is no choice.
enum class RadiatorType : int {
    None = -1,         // no item selected
    Panel = 0,         // "Panel Radyatör": W = 8.3 × P
    CastSectional = 1, // "Döküm Dilimli Radyatör": W = P × 12
};

// The inputs of one calculation: the texts exactly as typed (its messages quote them) and the
// radiator type.
struct TankVolumeInputs {
    std::u16string capacity; // P, boiler capacity in kW, a decimal text
    std::u16string height;   // H, storey height in m, a decimal text
    std::u16string storeys;  // N, number of storeys, an integer text
    RadiatorType radiator = RadiatorType::None;

    friend bool operator==(const TankVolumeInputs&, const TankVolumeInputs&) = default;
};

// The steps of the calculation in the order they are done.
enum class TankVolumeStep : int {
    Height,       // H read
    Storeys,      // N read
    HeightTerm,   // h computed
    Capacity,     // P read
    RadiatorTerm, // W computed
    Volume,       // V computed
};

inline constexpr int kTankVolumeSteps = static_cast<int>(TankVolumeStep::Volume) + 1;

// The working of one calculation: the value of each step as the calculation used it, every
// double rounded once at the end of its step, so that checking by hand gives the same digits.
struct TankVolumeWorking {
    // How many of the steps, in the order of TankVolumeStep, have their value.
    int stepsDone = 0;
    double height = 0;        // H, storey height in m
    std::int32_t storeys = 0; // N, number of storeys
    double heightTerm = 0;    // h = N × H / 10
    double capacity = 0;      // P, boiler capacity in kW
    double radiatorTerm = 0;  // W = 8.3 × P (panel) or P × 12 (cast sectional)
    double volume = 0;        // V = (0.0336 × W) × (h + 2), litres
};

// The outcome: the result field's text when `failure` is empty, else the failure.
struct TankVolumeResult {
    std::u16string volume; // "97,608 lt"
    Failure failure;
};

// Sizes the closed expansion tank:
//   V = 0.0336 × k × P × (N × H / 10 + 2) litres, k = 8.3 (panel) or 12 (cast sectional),
// and gives V as the result field shows it, followed by " lt" ("97,608 lt").
//
// Inputs are read in a fixed order (height, storeys, capacity, then the radiator type), and the
// first failure ends the calculation: an unreadable text, a value beyond the double range, or
// no radiator type.
[[nodiscard]] TankVolumeResult CalculateTankVolume(const TankVolumeInputs& inputs,
                                                   const TFormatSettings& settings);

// The same, also giving the working: each step done before the result or the failure is
// recorded in `working` (a failure leaves the steps before it). The volume above is this one
// without the working, so the two cannot drift apart.
[[nodiscard]] TankVolumeResult CalculateTankVolume(const TankVolumeInputs& inputs,
                                                   const TFormatSettings& settings,
                                                   TankVolumeWorking& working);

} // namespace calc

#pragma once

#include "format_settings.h"
#include "tank_volume.h"

#include <string>
#include <vector>

namespace calc {

// The working as an engineer checks it by hand, in Turkish, a line a step done: quantity,
// symbol, formula, formula with the operands, value and unit, every number rendered as the
// result (with the separator of `settings`). Labels are padded so that the symbols line up:
//   Kat yüksekliği    H = 3 m
//   Kat adedi         N = 5
//   Yükseklik terimi  h = N × H / 10 = 5 × 3 / 10 = 1,5
//   Kazan kapasitesi  P = 100 kW
//   Radyatör terimi   W = 8,3 × P = 8,3 × 100 = 830
//   Depo hacmi        V = 0,0336 × W × (h + 2) = 0,0336 × 830 × (1,5 + 2) = 97,608 lt
// W's formula is that of `radiator`, the type the calculation was given.
[[nodiscard]] std::vector<std::u16string> WorkingLines(const TankVolumeWorking& working,
                                                       RadiatorType radiator,
                                                       const TFormatSettings& settings);

// The same lines as one text, each ended by a line feed.
[[nodiscard]] std::u16string WorkingText(const TankVolumeWorking& working, RadiatorType radiator,
                                         const TFormatSettings& settings);

} // namespace calc

#pragma once

#include "format_settings.h"
#include "tank_volume.h"

#include <string>
#include <vector>

namespace calc {

// The working of a calculation as an engineer checks it by hand or files it, in Turkish, one
// line for each step done: the quantity, its symbol, the formula, the formula with the step's
// operands, and the value with its unit, every number rendered as the result field renders the
// volume (so with the separator of `settings`). The labels are padded to one width, so the
// symbols line up in a fixed-width font:
//   Kat yüksekliği    H = 3 m
//   Kat adedi         N = 5
//   Yükseklik terimi  h = N × H / 10 = 5 × 3 / 10 = 1,5
//   Kazan kapasitesi  P = 100 kW
//   Radyatör terimi   W = 8,3 × P = 8,3 × 100 = 830
//   Depo hacmi        V = 0,0336 × W × (h + 2) = 0,0336 × 830 × (1,5 + 2) = 97,608 lt
// W's formula is that of the radiator type the calculation was given, recorded in `working`.
[[nodiscard]] std::vector<std::u16string> WorkingLines(const TankVolumeWorking& working,
                                                       const TFormatSettings& settings);

// The same lines as one text, each ended by a line feed.
[[nodiscard]] std::u16string WorkingText(const TankVolumeWorking& working,
                                         const TFormatSettings& settings);

} // namespace calc

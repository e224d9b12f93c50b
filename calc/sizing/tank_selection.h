#pragma once

// The tank to buy for a volume: the smallest size of a catalogue series that holds it, or
// several tanks of the largest size.

#include "failure.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace calc {

// A catalogue's tank sizes, whole litres, positive and strictly increasing.
using TankSeries = std::vector<std::uint32_t>;

// The sizes most makers' closed expansion tanks come in, litres: 8, 12, 18, 24, 35, 50, 80,
// 100, 150, 200, 250, 300, 400, 500, 600, 800, 1000.
[[nodiscard]] const TankSeries& DefaultTankSeries();

// The largest size a series may hold, litres: far above any expansion tank made, it keeps n × L
// and every sum of the check within exact integers.
inline constexpr std::uint32_t kMaxTankSize = 1'000'000;

// The most tanks of the largest size that are offered before saying there is no tank.
inline constexpr std::uint32_t kMaxTankCount = 1000;

// A series read from text, or why it cannot be one.
struct TankSeriesReading {
    TankSeries series;
    Failure failure; // Turkish; the series is empty when there is one
};

// Reads sizes separated by commas ("8,12,18"), spaces around each allowed: each a whole
// number of litres from 1 to kMaxTankSize, each larger than the one before. Anything else is
// refused with a Turkish message naming the size at fault; nothing is rounded or clamped.
[[nodiscard]] TankSeriesReading ReadTankSeries(std::u16string_view text);

// A series as ReadTankSeries reads it back: "8,12,18".
[[nodiscard]] std::u16string TankSeriesText(const TankSeries& series);

// The tank for a volume: `count` tanks of `size` litres; count 0 when there is none.
struct TankChoice {
    std::uint32_t count = 0;
    std::uint32_t size = 0;

    [[nodiscard]] explicit operator bool() const noexcept { return count != 0; }
    friend bool operator==(const TankChoice&, const TankChoice&) = default;
};

// The tank for `litres` as it is shown (`shown`, its rendering with the full stop, so that a
// volume shown as "100" takes the 100 lt tank even when the double behind it is a hair above):
// the smallest size at least that; above the largest size L, n tanks of L with n = ⌈V / L⌉ up
// to kMaxTankCount. None for a volume not above 0, beyond that count, or unreadable. The series
// must not be empty.
[[nodiscard]] TankChoice ChooseTank(std::u16string_view shown, const TankSeries& series);

// The same from the volume itself, rendered as results are.
[[nodiscard]] TankChoice ChooseTank(double litres, const TankSeries& series);

// The choice as the tables write it: "100", or "2×1000" with the multiplication sign U+00D7;
// nothing for no tank.
void AppendTank(std::u16string& out, TankChoice tank);

} // namespace calc

#pragma once

// The chart beside a sizing: V and the standard's Vn for the same building with 1 up to twice
// its storeys, so that an engineer sees where the tank steps up and from which height the valve
// no longer serves. Each row is the sizing a user would get by typing that storey count, so the
// chart never shows a figure the calculation would not.

#include "format_settings.h"
#include "tank_sizing.h"
#include "tank_volume.h"

#include <cstdint>
#include <vector>

namespace calc {

// The chart's storeys never pass this, so that it stays readable on a phone.
inline constexpr std::int32_t kChartMostStoreys = 100;

// The last storey count a chart for `storeys` shows: twice it, at most kChartMostStoreys; 0 (no
// chart) for fewer than one storey.
[[nodiscard]] std::int32_t ChartLastStoreys(std::int32_t storeys) noexcept;

struct ChartRow {
    std::int32_t storeys = 0;
    TankSizing sizing;
};

struct TankChart {
    std::vector<ChartRow> rows;
    // The first storey count whose valve is too low (pe ≤ p0); 0 when the valve serves them all.
    std::int32_t firstTooLow = 0;
};

// The chart for `inputs` (whose storeys text sets the range) with `options`. Rows stop early
// where V no longer fits a double; no rows when the inputs give no volume.
[[nodiscard]] TankChart ChartTank(const TankVolumeInputs& inputs, const TFormatSettings& settings,
                                  const TankOptions& options);

} // namespace calc

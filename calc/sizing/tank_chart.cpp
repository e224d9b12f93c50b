#include "tank_chart.h"

#include <algorithm>
#include <string>

namespace calc {

std::int32_t ChartLastStoreys(std::int32_t storeys) noexcept {
    if (storeys < 1) {
        return 0;
    }
    // Doubled in 64 bits, so that no storey count can overflow on the way to the cap.
    return static_cast<std::int32_t>(
        std::min<std::int64_t>(2 * std::int64_t{storeys}, kChartMostStoreys));
}

TankChart ChartTank(const TankVolumeInputs& inputs, const TFormatSettings& settings,
                    const TankOptions& options) {
    TankChart chart;
    TankVolumeWorking working;
    if (CalculateTankVolume(inputs, settings, working).failure) {
        return chart;
    }
    const std::int32_t last = ChartLastStoreys(working.storeys);
    // Each row is calculated from its storey count as typed, through the same reading and
    // arithmetic as the result, rather than scaled from it.
    TankVolumeInputs row = inputs;
    for (std::int32_t n = 1; n <= last; ++n) {
        const std::string digits = std::to_string(n);
        row.storeys.assign(digits.cbegin(), digits.cend());
        TankVolumeWorking rowWorking;
        if (CalculateTankVolume(row, settings, rowWorking).failure) {
            break; // more storeys than the double range holds: the chart stops there
        }
        const TankSizing sizing = SizeTank(rowWorking, options);
        if (sizing.check == CheckOutcome::ValveTooLow && chart.firstTooLow == 0) {
            chart.firstTooLow = n;
        }
        chart.rows.push_back({n, sizing});
    }
    return chart;
}

} // namespace calc

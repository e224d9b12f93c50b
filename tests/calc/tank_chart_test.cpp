#include "tank_chart.h"
#include "tank_sizing.h"
#include "tank_volume.h"

#include <cstdint>
#include <gtest/gtest.h>
#include <limits>
#include <string>

namespace {

const calc::TFormatSettings kComma{u','};

TEST(TankChart, ShowsUpToTwiceTheStoreysAndNeverMoreThanAHundred) {
    struct Case {
        std::int32_t storeys;
        std::int32_t last;
    };
    for (const Case c : {Case{std::numeric_limits<std::int32_t>::min(), 0}, Case{-1, 0}, Case{0, 0},
                         Case{1, 2}, Case{5, 10}, Case{50, 100}, Case{51, 100},
                         Case{std::numeric_limits<std::int32_t>::max(), 100}}) {
        EXPECT_EQ(calc::ChartLastStoreys(c.storeys), c.last) << c.storeys;
    }
}

// 250 kW of cast iron radiators, 10 storeys of 3 m, a 3 bar valve: pe = 2,5 bar and p0 =
// 0,3 · n + 0,2 bar, which stays under pe up to 7 storeys and passes it at 8 (2,6 bar).
TEST(TankChart, EachRowIsTheSizingOfItsStoreyCountAndTheValveFailsFromEight) {
    calc::TankOptions options;
    options.check = true;
    const calc::TankVolumeInputs inputs{u"250", u"3", u"10", calc::RadiatorType::CastSectional};
    const calc::TankChart chart = calc::ChartTank(inputs, kComma, options);
    ASSERT_EQ(chart.rows.size(), 20U);
    EXPECT_EQ(chart.firstTooLow, 8);
    for (const calc::ChartRow& row : chart.rows) {
        calc::TankVolumeInputs typed = inputs;
        const std::string digits = std::to_string(row.storeys);
        typed.storeys.assign(digits.cbegin(), digits.cend());
        calc::TankVolumeWorking working;
        ASSERT_FALSE(calc::CalculateTankVolume(typed, kComma, working).failure);
        const calc::TankSizing alone = calc::SizeTank(working, options);
        EXPECT_EQ(row.sizing.volume, alone.volume) << row.storeys;
        EXPECT_EQ(row.sizing.tank, alone.tank) << row.storeys;
        EXPECT_EQ(row.sizing.check, alone.check) << row.storeys;
        EXPECT_EQ(row.sizing.vessel, alone.vessel) << row.storeys;
    }
    EXPECT_EQ(chart.rows[9].sizing.volume, 504);
    EXPECT_EQ(chart.rows[6].sizing.check, calc::CheckOutcome::Sized);
    EXPECT_EQ(chart.rows[7].sizing.check, calc::CheckOutcome::ValveTooLow);
}

// A rooftop boiler room: the static height is the user's, the same for every storey count, so
// the valve that serves today's building serves the whole chart.
TEST(TankChart, AGivenStaticHeightKeepsTheValveServingEveryRow) {
    calc::TankOptions options;
    options.check = true;
    options.staticHeight = 4;
    const calc::TankChart chart =
        calc::ChartTank({u"100", u"3", u"5", calc::RadiatorType::Panel}, kComma, options);
    ASSERT_EQ(chart.rows.size(), 10U);
    EXPECT_EQ(chart.firstTooLow, 0);
}

TEST(TankChart, HasNoRowsWithoutAVolumeAndStopsWhereVLeavesTheDoubleRange) {
    const calc::TankOptions options;
    EXPECT_TRUE(calc::ChartTank({u"100", u"3", u"0", calc::RadiatorType::Panel}, kComma, options)
                    .rows.empty());
    EXPECT_TRUE(calc::ChartTank({u"yüz", u"3", u"5", calc::RadiatorType::Panel}, kComma, options)
                    .rows.empty());
    // V = 0,0336 · 8,3E307 · (10 · n + 2): 1,7E308 for 6 storeys, past the range for 7 of the
    // 8 that 4 storeys would chart.
    const calc::TankChart chart =
        calc::ChartTank({u"1E307", u"100", u"4", calc::RadiatorType::Panel}, kComma, options);
    ASSERT_EQ(chart.rows.size(), 6U);
    EXPECT_EQ(chart.rows.back().storeys, 6);
}

} // namespace

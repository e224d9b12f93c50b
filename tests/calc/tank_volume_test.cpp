#include "tank_volume.h"
#include "utf.h"
#include "worked_rows.h"

#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>

namespace {

using calc::CalculateTankVolume;
using calc::TFormatSettings;

std::u16string U16(std::string_view utf8) {
    return *calc::Utf8ToUtf16(utf8);
}

using worked::WithSeparator;

// The selector's item as the window hands it through, whatever it is.
calc::RadiatorType Item(int index) {
    return static_cast<calc::RadiatorType>(index);
}

class WorkedResults : public ::testing::TestWithParam<std::tuple<worked::Row, char>> {};

TEST_P(WorkedResults, GiveTheExactText) {
    const auto& [row, separator] = GetParam();
    const TFormatSettings settings{static_cast<char16_t>(separator)};
    const calc::TankVolumeResult result =
        CalculateTankVolume({.capacity = U16(WithSeparator(row.capacity, separator)),
                             .height = U16(WithSeparator(row.height, separator)),
                             .storeys = U16(row.storeys),
                             .radiator = Item(row.radiator)},
                            settings);
    EXPECT_FALSE(result.failure);
    EXPECT_EQ(calc::Utf16ToUtf8(result.volume), WithSeparator(row.volume, separator));
}

INSTANTIATE_TEST_SUITE_P(CommaAndFullStop, WorkedResults,
                         ::testing::Combine(::testing::ValuesIn(worked::kRows),
                                            ::testing::Values(',', '.')));

// A failure: its message, whether it is the overflow, and the step it stops at, as how many
// steps had their value before it.
struct FailureRow {
    std::string_view name;
    std::string capacity;
    std::string height;
    std::string storeys;
    int radiator;
    char separator;
    std::string message;
    bool overflow;
    int stepsDone;
};

void PrintTo(const FailureRow& row, std::ostream* out) {
    *out << row.name;
}

class Failures : public ::testing::TestWithParam<FailureRow> {};

// The calculation names the first bad input, with the working of the steps before it.
TEST_P(Failures, NameTheFirstBadInputAndStopAtItsStep) {
    const FailureRow& row = GetParam();
    const TFormatSettings settings{static_cast<char16_t>(row.separator)};
    const calc::TankVolumeInputs inputs{U16(row.capacity), U16(row.height), U16(row.storeys),
                                        Item(row.radiator)};
    calc::TankVolumeWorking working;
    const calc::TankVolumeResult result = CalculateTankVolume(inputs, settings, working);
    EXPECT_TRUE(result.volume.empty());
    const calc::Failure& failure = result.failure;
    EXPECT_TRUE(failure) << "expected a failure: " << row.message;
    EXPECT_EQ(failure.kind == calc::FailureKind::Overflow, row.overflow);
    EXPECT_EQ(calc::Utf16ToUtf8(failure.message), row.message);
    EXPECT_EQ(working.stepsDone, row.stepsDone);
    // The steps before the failure keep the values they had.
    if (row.stepsDone >= 1) {
        EXPECT_EQ(working.height, std::stod(WithSeparator(row.height, '.')));
    }
    // Without the working, the same failure.
    EXPECT_EQ(CalculateTankVolume(inputs, settings).failure, failure);
}

const std::string kOneE309 = "1" + std::string(309, '0');
const std::string kManyOnes = "0," + std::string(5000, '1');

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    Messages, Failures,
    ::testing::Values(
        //         name                       capacity  height       storeys item sep message                                  overflow steps
        FailureRow{"HeightWithOtherSeparator", "100",   "2,8",       "5",   0, '.', "'2,8' is not a valid floating point value", false, 0},
        FailureRow{"BadHeight",               "100",    "x",         "5",   0, ',', "'x' is not a valid floating point value", false, 0},
        // With two bad texts the height is read first.
        FailureRow{"BadHeightFirst",          "abc",    "x",         "5",   0, ',', "'x' is not a valid floating point value", false, 0},
        FailureRow{"HeightOverflows",         "100",    kOneE309,    "5",   0, ',', "Floating point overflow", true, 0},
        FailureRow{"LongHeight",              "100",    kManyOnes,   "5",   0, ',', "'" + kManyOnes + "' is not a valid floating point value", false, 0},
        // The texts are quoted as typed, whatever they hold.
        FailureRow{"HeightInWords",           "100",    "üç metre",  "5",   0, ',', "'üç metre' is not a valid floating point value", false, 0},
        FailureRow{"EmptyStoreys",            "100",    "3",         "",    0, ',', "'''' is not a valid integer value", false, 1},
        FailureRow{"FractionalStoreys",       "100",    "3",         "5,5", 0, ',', "''5,5'' is not a valid integer value", false, 1},
        FailureRow{"StoreysWithSpace",        "100",    "3",         "5 ",  0, ',', "''5 '' is not a valid integer value", false, 1},
        // H fits, but N × H / 10 does not.
        FailureRow{"HeightTermOverflows",     "1",      "1E308",     "100", 0, ',', "Floating point overflow", true, 2},
        FailureRow{"EmptyCapacity",           "",       "3",         "5",   0, ',', "'' is not a valid floating point value", false, 3},
        FailureRow{"CapacityOverflows",       kOneE309, "3",         "5",   0, ',', "Floating point overflow", true, 3},
        FailureRow{"CapacityPastExtended",    "1E4933", "3",         "5",   0, ',', "'1E4933' is not a valid floating point value", false, 3},
        // P fits, but 8.3 × P does not; with cast radiators 12 × P neither.
        FailureRow{"PanelTermOverflows",      "1E308",  "3",         "5",   0, ',', "Floating point overflow", true, 4},
        FailureRow{"CastTermOverflows",       "1E308",  "3",         "5",   1, ',', "Floating point overflow", true, 4},
        // W fits, but the volume does not.
        FailureRow{"VolumeOverflows",         "1E300",  "1E10",      "1",   0, ',', "Floating point overflow", true, 5},
        FailureRow{"VolumeOverflowsWrittenOut", "1E300", "10000000000", "1", 0, ',', "Floating point overflow", true, 5},
        // No radiator type: only after the inputs before it had their chance.
        FailureRow{"NoRadiator",              "100",    "3",         "5",  -1, ',', "Lütfen radyatör türünü seçin", false, 4},
        FailureRow{"RadiatorPastTheItems",    "100",    "3",         "5",   2, ',', "Lütfen radyatör türünü seçin", false, 4},
        FailureRow{"BadCapacityBeforeRadiator", "x",    "3",         "5",  -1, ',', "'x' is not a valid floating point value", false, 3},
        FailureRow{"OverflowBeforeRadiator",  kOneE309, "3",         "5",  -1, ',', "Floating point overflow", true, 3}),
    [](const ::testing::TestParamInfo<FailureRow>& info) { return std::string(info.param.name); });
// clang-format on

TEST(TankVolume, AcceptsTheSpacesTheReadingsAllow) {
    const TFormatSettings comma{u','};
    EXPECT_EQ(CalculateTankVolume({u"100 ", u" 3", u"5", calc::RadiatorType::Panel}, comma).volume,
              u"97,608 lt");
}

TEST(TankVolume, ReadsHexadecimalStoreyCounts) {
    const TFormatSettings comma{u','};
    EXPECT_EQ(CalculateTankVolume({u"100", u"3", u"$5", calc::RadiatorType::Panel}, comma).volume,
              u"97,608 lt");
    EXPECT_EQ(CalculateTankVolume({u"100", u"3", u"0x5", calc::RadiatorType::Panel}, comma).volume,
              u"97,608 lt");
}

} // namespace

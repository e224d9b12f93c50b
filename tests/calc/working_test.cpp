#include "exceptions.h"
#include "float_format.h"
#include "tank_volume.h"
#include "utf.h"
#include "worked_rows.h"
#include "working_text.h"

#include <array>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace {

using calc::TankVolumeWorking;
using calc::TFormatSettings;

std::u16string U16(std::string_view utf8) {
    return *calc::Utf8ToUtf16(utf8);
}

std::string Render(double value) {
    return calc::Utf16ToUtf8(calc::FormatGeneral15(value, u','));
}

// The steps' values as the result field would render them: H, N, h, P, W, V.
std::array<std::string, calc::kTankVolumeSteps> Rendered(const TankVolumeWorking& working) {
    return {Render(working.height),   std::to_string(working.storeys), Render(working.heightTerm),
            Render(working.capacity), Render(working.radiatorTerm),    Render(working.volume)};
}

// Worked rows whose steps are easily checked by hand, with each step's value.
struct StepsRow {
    std::size_t workedRow; // its place in worked::kRows
    std::array<std::string_view, calc::kTankVolumeSteps> steps;
};

void PrintTo(const StepsRow& row, std::ostream* out) {
    *out << "worked row " << row.workedRow;
}

class Working : public testing::TestWithParam<StepsRow> {};

TEST_P(Working, HoldsEachStepsValueAndTheResultIsTheLast) {
    const StepsRow& steps = GetParam();
    const worked::Row& row = worked::kRows.at(steps.workedRow);
    const TFormatSettings comma{u','};
    TankVolumeWorking working;
    const std::u16string result = calc::CalculateTankVolume(
        U16(row.height), U16(row.storeys), U16(row.capacity), row.radiator, comma, working);
    EXPECT_EQ(calc::Utf16ToUtf8(result), row.volume);
    EXPECT_EQ(working.stepsDone, calc::kTankVolumeSteps);
    const auto rendered = Rendered(working);
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        EXPECT_EQ(rendered[i], steps.steps[i]) << "step " << i;
    }
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(WorkedRows, Working, testing::Values(
    //               H        N      h        P       W        V
    StepsRow{0,  {{"3",     "5",   "1,5",   "100",  "830",   "97,608"}}},
    StepsRow{1,  {{"3",     "5",   "1,5",   "100",  "1200",  "141,12"}}},
    StepsRow{3,  {{"2,8",   "3",   "0,84",  "24",   "199,2", "19,0084608"}}},
    StepsRow{6,  {{"2,75",  "4",   "1,1",   "12,5", "103,75","10,8066"}}},
    StepsRow{12, {{"3",     "-10", "-3",    "100",  "830",   "-27,888"}}},
    // N × H is past the double range before the division brings it back.
    StepsRow{18, {{"1E308", "5",   "5E307", "1",    "8,3",   "1,3944E307"}}}));
// clang-format on

// A failure and the step it stops at: how many steps had their value before it.
struct FailureRow {
    std::string_view name;
    std::string capacity;
    std::string height;
    std::string storeys;
    int radiator;
    int stepsDone;
    std::string message;
};

void PrintTo(const FailureRow& row, std::ostream* out) {
    *out << row.name;
}

class WorkingFailures : public testing::TestWithParam<FailureRow> {};

TEST_P(WorkingFailures, StopAtTheFailingStepWithItsMessage) {
    const FailureRow& row = GetParam();
    TankVolumeWorking working;
    try {
        calc::WorkOutTankVolume(U16(row.height), U16(row.storeys), U16(row.capacity), row.radiator,
                                TFormatSettings{u','}, working);
        FAIL() << "expected: " << row.message;
    } catch (const calc::Exception& failure) {
        EXPECT_EQ(calc::Utf16ToUtf8(failure.Message()), row.message);
    }
    EXPECT_EQ(working.stepsDone, row.stepsDone);
    // The steps before the failure keep the values they had.
    if (row.stepsDone >= 1) {
        EXPECT_EQ(Render(working.height), row.height);
    }
}

const std::string kOneE309 = "1" + std::string(309, '0');

INSTANTIATE_TEST_SUITE_P(
    EachStep, WorkingFailures,
    testing::Values(
        FailureRow{"BadHeight", "100", "x", "5", 0, 0, "'x' is not a valid floating point value"},
        FailureRow{"HeightOverflows", "100", kOneE309, "5", 0, 0, "Floating point overflow"},
        FailureRow{"BadStoreys", "100", "3", "5,5", 0, 1, "''5,5'' is not a valid integer value"},
        FailureRow{"HeightTermOverflows", "1", "1E308", "100", 0, 2, "Floating point overflow"},
        FailureRow{"BadCapacity", "", "3", "5", 0, 3, "'' is not a valid floating point value"},
        FailureRow{"CapacityOverflows", kOneE309, "3", "5", 0, 3, "Floating point overflow"},
        FailureRow{"NoRadiator", "100", "3", "5", -1, 4, "Lütfen radyatör türünü seçin"},
        FailureRow{"PanelTermOverflows", "1E308", "3", "5", 0, 4, "Floating point overflow"},
        FailureRow{"CastTermOverflows", "1E308", "3", "5", 1, 4, "Floating point overflow"},
        FailureRow{"VolumeOverflows", "1E300", "10000000000", "1", 0, 5,
                   "Floating point overflow"}),
    [](const testing::TestParamInfo<FailureRow>& info) { return std::string(info.param.name); });

std::vector<std::string> LinesOf(const TankVolumeWorking& working, int radiator,
                                 char16_t separator) {
    std::vector<std::string> lines;
    for (const std::u16string& line :
         calc::WorkingLines(working, radiator, TFormatSettings{separator})) {
        lines.push_back(calc::Utf16ToUtf8(line));
    }
    return lines;
}

TEST(WorkingLines, ShowFormulaOperandsAndValueWithTheSeparatorInForce) {
    TankVolumeWorking working;
    calc::WorkOutTankVolume(u"3", u"5", u"100", 0, TFormatSettings{u','}, working);
    EXPECT_EQ(
        LinesOf(working, 0, u','),
        (std::vector<std::string>{
            "Kat yüksekliği    H = 3 m",
            "Kat adedi         N = 5",
            "Yükseklik terimi  h = N × H / 10 = 5 × 3 / 10 = 1,5",
            "Kazan kapasitesi  P = 100 kW",
            "Radyatör terimi   W = 8,3 × P = 8,3 × 100 = 830",
            "Depo hacmi        V = 0,0336 × W × (h + 2) = 0,0336 × 830 × (1,5 + 2) = 97,608 lt",
        }));
    EXPECT_EQ(LinesOf(working, 0, u'.').back(),
              "Depo hacmi        V = 0.0336 × W × (h + 2) = 0.0336 × 830 × (1.5 + 2) = 97.608 lt");
}

TEST(WorkingLines, CastRadiatorsAndNegativeOperands) {
    TankVolumeWorking working;
    calc::WorkOutTankVolume(u"-3", u"-5", u"100", 1, TFormatSettings{u','}, working);
    const auto lines = LinesOf(working, 1, u',');
    ASSERT_EQ(lines.size(), 6U);
    EXPECT_EQ(lines[2], "Yükseklik terimi  h = N × H / 10 = (-5) × (-3) / 10 = 1,5");
    EXPECT_EQ(lines[4], "Radyatör terimi   W = P × 12 = 100 × 12 = 1200");
}

TEST(WorkingLines, StopAtTheStepsDone) {
    TankVolumeWorking working;
    EXPECT_THROW(calc::WorkOutTankVolume(u"3", u"5", u"x", 0, TFormatSettings{u','}, working),
                 calc::EConvertError);
    EXPECT_EQ(LinesOf(working, 0, u','),
              (std::vector<std::string>{"Kat yüksekliği    H = 3 m", "Kat adedi         N = 5",
                                        "Yükseklik terimi  h = N × H / 10 = 5 × 3 / 10 = 1,5"}));
    EXPECT_TRUE(LinesOf(TankVolumeWorking{}, 0, u',').empty());
}

} // namespace

/*
 * Checks the record a calculation leaves of its steps, and the text made from that record.
 * CalculateTankVolume fills a TankVolumeWorking; the tests then compare its values step by step,
 * or pass it on to WorkingLines and WorkingText. stepsDone ties the two together, since a
 * calculation that fails part of the way leaves only the lines of the steps it finished. Expected
 * values come from the shared worked rows, which StepsRow picks by position, so reordering that
 * table breaks these tests.
 */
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

// Dereferences the conversion's optional unchecked, so the text has to be valid UTF-8.
std::u16string U16(std::string_view utf8) {
    return *calc::Utf8ToUtf16(utf8);
}

constexpr auto kPanel = calc::RadiatorType::Panel;
constexpr auto kCast = calc::RadiatorType::CastSectional;

std::string Render(double value) {
    return calc::Utf16ToUtf8(calc::FormatGeneral15(value, u','));
}

// The steps' values as the result field would render them: H, N, h, P, W, V.
std::array<std::string, calc::kTankVolumeSteps> Rendered(const TankVolumeWorking& working) {
    // The storey count is an integer and needs no separator, so it skips the number formatting.
    // The order here must match the columns of the StepsRow table, because the two arrays are
    // compared index by index.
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
    // at() throws for a position outside the table instead of reading past it.
    const worked::Row& row = worked::kRows.at(steps.workedRow);
    const TFormatSettings comma{u','};
    TankVolumeWorking working;
    const calc::TankVolumeResult result =
        calc::CalculateTankVolume({U16(row.capacity), U16(row.height), U16(row.storeys),
                                   static_cast<calc::RadiatorType>(row.radiator)},
                                  comma, working);
    // The result carries the unit, as in "97,608 lt" for row 0, while the last step below is the
    // bare number "97,608".
    EXPECT_EQ(calc::Utf16ToUtf8(result.volume), row.volume);
    EXPECT_EQ(working.stepsDone, calc::kTankVolumeSteps);
    // For row 6, h = 4 × 2,75 / 10 = 1,1 and W = 8,3 × 12,5 = 103,75. Comparing rendered text
    // keeps the last binary digits of a double from mattering.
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

std::vector<std::string> LinesOf(const TankVolumeWorking& working, char16_t separator,
                                 calc::RadiatorType radiator = kPanel) {
    std::vector<std::string> lines;
    for (const std::u16string& line :
         calc::WorkingLines(working, radiator, TFormatSettings{separator})) {
        lines.push_back(calc::Utf16ToUtf8(line));
    }
    return lines;
}

TEST(WorkingLines, ShowFormulaOperandsAndValueWithTheSeparatorInForce) {
    TankVolumeWorking working;
    EXPECT_FALSE(
        calc::CalculateTankVolume({u"100", u"3", u"5", kPanel}, TFormatSettings{u','}, working)
            .failure);
    const std::vector<std::string> firstRow = worked::Lines(worked::kFirstRowWorking);
    EXPECT_EQ(LinesOf(working, u','), firstRow);
    // The same working is rendered a second time with another separator: it holds numbers, and the
    // separator comes in only when text is made.
    EXPECT_EQ(LinesOf(working, u'.').back(), worked::WithSeparator(firstRow.back(), '.'));
}

TEST(WorkingLines, CastRadiatorsAndNegativeOperands) {
    TankVolumeWorking working;
    EXPECT_FALSE(
        calc::CalculateTankVolume({u"100", u"-3", u"-5", kCast}, TFormatSettings{u','}, working)
            .failure);
    // The radiator type has to be given again here, as LinesOf would otherwise ask for the panel
    // formula. Negative operands are put in brackets, and the two signs cancel to 1,5.
    const auto lines = LinesOf(working, u',', kCast);
    ASSERT_EQ(lines.size(), 6U);
    EXPECT_EQ(lines[2], "Yükseklik terimi  h = N × H / 10 = (-5) × (-3) / 10 = 1,5");
    EXPECT_EQ(lines[4], "Radyatör terimi   W = P × 12 = 100 × 12 = 1200");
}

TEST(WorkingLines, StopAtTheStepsDone) {
    TankVolumeWorking working;
    // The capacity is read only after H, N and h have their values, so the bad "x" leaves three
    // steps done.
    EXPECT_EQ(calc::CalculateTankVolume({u"x", u"3", u"5", kPanel}, TFormatSettings{u','}, working)
                  .failure.kind,
              calc::FailureKind::ConvertError);
    // The first worked row's, but for the capacity: its first three lines.
    const std::vector<std::string> firstRow = worked::Lines(worked::kFirstRowWorking);
    EXPECT_EQ(LinesOf(working, u','),
              std::vector<std::string>(firstRow.begin(), firstRow.begin() + 3));
    EXPECT_TRUE(LinesOf(TankVolumeWorking{}, u',').empty());
    // As one text, each line ended by a line feed.
    EXPECT_EQ(calc::Utf16ToUtf8(calc::WorkingText(working, kPanel, TFormatSettings{u','})),
              firstRow[0] + "\n" + firstRow[1] + "\n" + firstRow[2] + "\n");
    // With no steps done the text is empty, without even a line feed.
    EXPECT_TRUE(calc::WorkingText(TankVolumeWorking{}, kPanel, TFormatSettings{u','}).empty());
}

} // namespace

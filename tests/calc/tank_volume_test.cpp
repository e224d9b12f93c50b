#include "exceptions.h"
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

class WorkedResults : public ::testing::TestWithParam<std::tuple<worked::Row, char>> {};

TEST_P(WorkedResults, GiveTheExactText) {
    const auto& [row, separator] = GetParam();
    const TFormatSettings settings{static_cast<char16_t>(separator)};
    const std::u16string result =
        CalculateTankVolume(U16(WithSeparator(row.height, separator)), U16(row.storeys),
                            U16(WithSeparator(row.capacity, separator)), row.radiator, settings);
    EXPECT_EQ(calc::Utf16ToUtf8(result), WithSeparator(row.volume, separator));
}

INSTANTIATE_TEST_SUITE_P(CommaAndFullStop, WorkedResults,
                         ::testing::Combine(::testing::ValuesIn(worked::kRows),
                                            ::testing::Values(',', '.')));

struct FailureRow {
    std::string capacity;
    std::string height;
    std::string storeys;
    int radiator;
    char separator;
    std::string message;
    bool overflow;
};

void PrintTo(const FailureRow& row, std::ostream* out) {
    *out << row.message.substr(0, 40) << " (" << row.separator << ")";
}

class Failures : public ::testing::TestWithParam<FailureRow> {};

TEST_P(Failures, NameTheFirstBadInput) {
    const FailureRow& row = GetParam();
    const TFormatSettings settings{static_cast<char16_t>(row.separator)};
    try {
        (void)CalculateTankVolume(U16(row.height), U16(row.storeys), U16(row.capacity),
                                  row.radiator, settings);
        FAIL() << "expected a failure: " << row.message;
    } catch (const calc::EOverflow& e) {
        EXPECT_TRUE(row.overflow);
        EXPECT_EQ(calc::Utf16ToUtf8(e.Message()), row.message);
    } catch (const calc::EConvertError& e) {
        EXPECT_FALSE(row.overflow);
        EXPECT_EQ(calc::Utf16ToUtf8(e.Message()), row.message);
    }
}

const std::string kOneE309 = "1" + std::string(309, '0');
const std::string kManyOnes = "0," + std::string(5000, '1');

INSTANTIATE_TEST_SUITE_P(
    Messages, Failures,
    ::testing::Values(
        FailureRow{"100", "2,8", "5", 0, '.', "'2,8' is not a valid floating point value", false},
        // With two bad texts the height is read first.
        FailureRow{"abc", "x", "5", 0, ',', "'x' is not a valid floating point value", false},
        FailureRow{"", "3", "5", 0, ',', "'' is not a valid floating point value", false},
        FailureRow{"100", "3", "", 0, ',', "'''' is not a valid integer value", false},
        FailureRow{"100", "3", "5,5", 0, ',', "''5,5'' is not a valid integer value", false},
        FailureRow{"100", "3", "5 ", 0, ',', "''5 '' is not a valid integer value", false},
        FailureRow{kOneE309, "3", "5", 0, ',', "Floating point overflow", true},
        FailureRow{"1E4933", "3", "5", 0, ',', "'1E4933' is not a valid floating point value",
                   false},
        FailureRow{"100", kManyOnes, "5", 0, ',',
                   "'" + kManyOnes + "' is not a valid floating point value", false},
        // The texts are quoted as typed, whatever they hold.
        FailureRow{"100", "üç metre", "5", 0, ',', "'üç metre' is not a valid floating point value",
                   false},
        // H fits, but N × H / 10 does not.
        FailureRow{"1", "1E308", "100", 0, ',', "Floating point overflow", true},
        // P fits, but 8.3 × P does not; with cast radiators 12 × P neither.
        FailureRow{"1E308", "3", "5", 0, ',', "Floating point overflow", true},
        FailureRow{"1E308", "3", "5", 1, ',', "Floating point overflow", true},
        // W fits, but the volume does not.
        FailureRow{"1E300", "1E10", "1", 0, ',', "Floating point overflow", true},
        // No radiator type: only after the inputs before it had their chance.
        FailureRow{"100", "3", "5", -1, ',', "Lütfen radyatör türünü seçin", false},
        FailureRow{"100", "3", "5", 2, ',', "Lütfen radyatör türünü seçin", false},
        FailureRow{"x", "3", "5", -1, ',', "'x' is not a valid floating point value", false},
        FailureRow{kOneE309, "3", "5", -1, ',', "Floating point overflow", true}));

TEST(TankVolume, AcceptsTheSpacesTheReadingsAllow) {
    const TFormatSettings comma{u','};
    EXPECT_EQ(CalculateTankVolume(u" 3", u"5", u"100 ", 0, comma), u"97,608 lt");
}

TEST(TankVolume, ReadsHexadecimalStoreyCounts) {
    const TFormatSettings comma{u','};
    EXPECT_EQ(CalculateTankVolume(u"3", u"$5", u"100", 0, comma), u"97,608 lt");
    EXPECT_EQ(CalculateTankVolume(u"3", u"0x5", u"100", 0, comma), u"97,608 lt");
}

} // namespace

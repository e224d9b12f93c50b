/*
 * Checks the sizing of an expansion tank, from the density of water up to the printed Turkish
 * lines. Typed inputs go through CalculateTankVolume, which fills a TankVolumeWorking; SizeTank
 * turns that and the TankOptions into a TankSizing; the cell, line and working functions render
 * the sizing as text. SizeRow runs this path for one worked row and serves both the table test and
 * the line tests. The latter pick their rows by index, so the order of worked::TankRows() matters
 * to them. Expected texts are mostly UTF-8 while the library speaks UTF-16, hence the two
 * converters.
 */
#include "float_format.h"
#include "pressure.h"
#include "tank_rows.h"
#include "tank_selection.h"
#include "tank_sizing.h"
#include "tank_volume.h"
#include "utf.h"
#include "water_expansion.h"

#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <vector>

namespace {

using calc::TFormatSettings;

const TFormatSettings kComma{u','};

std::u16string U16(std::string_view utf8) {
    // The result is dereferenced unchecked, so the text passed in must be valid UTF-8.
    return *calc::Utf8ToUtf16(utf8);
}

std::string U8(std::u16string_view utf16) {
    return calc::Utf16ToUtf8(utf16);
}

// ---- Water ----------------------------------------------------------------------------------

// Kell's formula against the density table of the CRC Handbook of Chemistry and Physics
// ("Properties of water in the range 0–100 °C", air-free water at 101,325 kPa, ITS-90). Kell's
// temperatures are IPTS-68, which moves ρ by up to 0,003 kg/m³ here: within 0,01 kg/m³ where the
// table gives four decimals, within its rounding (0,05) where it gives one.
TEST(WaterDensity, FollowsThePublishedTable) {
    struct Point {
        double celsius;
        double density;
        double within;
    };
    // The points at 0, 4 and 10 °C lie on both sides of the density maximum near 4 °C, so a
    // formula that merely falls with the temperature could not meet all three.
    for (const Point point :
         {Point{0, 999.8395, 0.01}, Point{4, 999.9720, 0.01}, Point{10, 999.7026, 0.01},
          Point{15, 999.1026, 0.01}, Point{20, 998.2071, 0.01}, Point{22, 997.7735, 0.01},
          Point{25, 997.0479, 0.01}, Point{30, 995.6502, 0.01}, Point{40, 992.2, 0.05},
          Point{60, 983.2, 0.05}, Point{80, 971.8, 0.05}, Point{100, 958.4, 0.05}}) {
        const auto density = calc::WaterDensity(point.celsius);
        ASSERT_TRUE(density) << point.celsius << " °C";
        EXPECT_NEAR(*density, point.density, point.within) << point.celsius << " °C";
    }
}

TEST(WaterExpansion, IsZeroAtTheFillAndGrowsWithTheTemperatureWithinKellsRange) {
    // The fill is at 10 °C, so e = ρ(10) / ρ(10) − 1. A number divided by itself is exactly 1,
    // which is why this comparison needs no tolerance.
    EXPECT_EQ(calc::WaterExpansion(10), 0.0);
    // e(87 °C) is the rule's 0,0336, to the three digits the rule gives.
    EXPECT_NEAR(*calc::WaterExpansion(87), 0.0336, 0.0005);
    // ρ(10) / ρ(90) − 1 from the table's values: 999,7026 / 965,32 − 1 = 0,035618.
    EXPECT_NEAR(*calc::WaterExpansion(90), 0.035618, 0.00001);
    double before = 0;
    // Steps of ten are exact in a double, so the loop does reach 150, the warm end of the range.
    // Starting from 0, the first pass also proves that e is above zero at 30 °C.
    for (double celsius = 30; celsius <= 150; celsius += 10) {
        const double e = *calc::WaterExpansion(celsius);
        EXPECT_GT(e, before) << celsius << " °C";
        before = e;
    }
    // Half a degree past either end of the range both functions return an empty result instead of
    // extrapolating. The ends themselves are accepted: 0 °C in the density table, 150 °C in the
    // loop above.
    for (const double outside : {-0.5, 150.5}) {
        EXPECT_FALSE(calc::WaterDensity(outside)) << outside;
        EXPECT_FALSE(calc::WaterExpansion(outside)) << outside;
    }
}

// ---- Pressures ------------------------------------------------------------------------------

double D(calc::Extended value) {
    // RoundToDouble gives nothing for a value past the double range, so only values within it may
    // be passed here.
    return *calc::RoundToDouble(value);
}

calc::Extended X(double value) {
    return calc::Extended::FromDouble(value);
}

// Up to 5 bar the final pressure is the valve's setting less 0,5 bar, above that 0,9 times the
// setting; at 5 both give 4,5, so there is no jump. ValveFor is the inverse: 5,4 / 0,9 = 6.
// Results such as 5,4 have no exact binary form and are compared within rounding, while 2,5 and
// 4,5 are compared exactly.
TEST(Pressures, FinalPressureAndTheValveForItTurnAtFiveBar) {
    EXPECT_EQ(D(calc::FinalPressure(X(3))), 2.5);
    EXPECT_EQ(D(calc::FinalPressure(X(5))), 4.5); // up to 5 bar included
    EXPECT_DOUBLE_EQ(D(calc::FinalPressure(X(6))), 5.4);
    EXPECT_EQ(D(calc::ValveFor(X(2.5))), 3);
    EXPECT_EQ(D(calc::ValveFor(X(4.5))), 5); // both rules meet here
    EXPECT_DOUBLE_EQ(D(calc::ValveFor(X(5.4))), 6);
    bool floor = false;
    EXPECT_DOUBLE_EQ(D(calc::Precharge(X(1.5), X(0.2), floor)), 1.7);
    EXPECT_FALSE(floor);
    // 0,2 + 0,2 = 0,4 bar lies under the 0,5 bar floor, so the floor is returned and the flag is
    // set.
    EXPECT_EQ(D(calc::Precharge(X(0.2), X(0.2), floor)), 0.5);
    EXPECT_TRUE(floor);
    // The flag is still true from the call before, so this one must clear it and not merely leave
    // it alone.
    EXPECT_EQ(D(calc::Precharge(X(0.5), X(0), floor)), 0.5);
    EXPECT_FALSE(floor); // exactly the floor is no floor applied
}

// ---- The series and the tank ----------------------------------------------------------------

TEST(TankSeries, ReadsPositiveIncreasingWholeLitresAndNothingElse) {
    EXPECT_EQ(calc::ReadTankSeries(u"8,12,18").series, (calc::TankSeries{8, 12, 18}));
    EXPECT_EQ(calc::ReadTankSeries(u" 50 , 100").series, (calc::TankSeries{50, 100}));
    // The text written for a series must read back as the same series, so the default can be shown
    // in a field and parsed again unchanged.
    EXPECT_EQ(calc::ReadTankSeries(calc::TankSeriesText(calc::DefaultTankSeries())).series,
              calc::DefaultTankSeries());
    struct Bad {
        std::u16string_view text;
        std::string message;
    };
    // The comma separates sizes whatever the decimal separator is, so "12.5" is one piece that is
    // not a whole number, and a comma at the end leaves an empty piece. A "0" is a whole number
    // but fails the range, and so do the twenty nines, although they exceed a 64-bit integer: the
    // message quotes their digits unchanged. Order is judged against the size before, which the
    // message names too.
    for (const Bad& bad : {
             Bad{u"", "Depo boyları boş: en az bir boy yazın (örneğin 8,12,18)"},
             Bad{u"8,12,", "Depo boyu '' tam sayı değil: boylar virgülle ayrılmış tam litreler "
                           "olmalı (8,12,18)"},
             Bad{u"8;12", "Depo boyu '8;12' tam sayı değil: boylar virgülle ayrılmış tam "
                          "litreler olmalı (8,12,18)"},
             Bad{u"8,12.5", "Depo boyu '12.5' tam sayı değil: boylar virgülle ayrılmış tam "
                            "litreler olmalı (8,12,18)"},
             Bad{u"-8", "Depo boyu '-8' tam sayı değil: boylar virgülle ayrılmış tam litreler "
                        "olmalı (8,12,18)"},
             Bad{u"0,8", "Depo boyu '0' 1 ile 1000000 litre arasında olmalı"},
             Bad{u"8,99999999999999999999", "Depo boyu '99999999999999999999' 1 ile 1000000 "
                                            "litre arasında olmalı"},
             Bad{u"8,12,12", "Depo boyları küçükten büyüğe ve tekrarsız olmalı: 12 ardından '12'"},
             Bad{u"12,8", "Depo boyları küçükten büyüğe ve tekrarsız olmalı: 12 ardından '8'"},
         }) {
        const calc::TankSeriesReading reading = calc::ReadTankSeries(bad.text);
        // A failure returns no sizes at all, not even those read before the bad piece, such as the
        // 8 and 12 of "8,12,".
        EXPECT_TRUE(reading.series.empty()) << U8(bad.text);
        EXPECT_EQ(U8(reading.failure.message), bad.message);
        EXPECT_EQ(reading.failure.language, "tr");
    }
}

TEST(ChooseTank, TakesTheSmallestSizeHoldingTheVolumeAsShown) {
    const calc::TankSeries& series = calc::DefaultTankSeries();
    struct Case {
        std::u16string_view shown;
        calc::TankChoice tank;
    };
    // Up to the largest size, 1000 litres, one tank is chosen. Beyond it the choice is several of
    // the largest, the count rounded up: 1000.5 takes 2 and 2016 takes 3. An empty choice means
    // that no tank fits, because the volume is not above zero or would need more than 1000 tanks.
    for (const Case& c : {
             Case{u"97.608", {1, 100}},
             Case{u"100", {1, 100}}, // equal to a size takes it
             Case{u"100.000000000001", {1, 150}},
             Case{u"0.001", {1, 8}},
             Case{u"1000", {1, 1000}},
             Case{u"1000.5", {2, 1000}},
             Case{u"2016", {3, 1000}},
             Case{u"1000000", {1000, 1000}}, // the most tanks offered
             Case{u"1000000.00000001", {}},
             Case{u"1.29024E15", {}},
             Case{u"0", {}},
             Case{u"-27.888", {}},
         }) {
        EXPECT_EQ(calc::ChooseTank(c.shown, series), c.tank) << U8(c.shown);
    }
    // The volume as rendered decides: a double a hair above 100 shows as "100".
    EXPECT_EQ(calc::ChooseTank(100.00000000000001, series), (calc::TankChoice{1, 100}));
    std::u16string text;
    calc::AppendTank(text, {3, 1000});
    EXPECT_EQ(text, u"3×1000");
}

// ---- The options ----------------------------------------------------------------------------

TEST(TankOptions, ReadInTheirRangesWithTheSeparatorAndAreNeverClamped) {
    EXPECT_EQ(calc::ReadValve(u"4,5", u',').value, 4.5);
    EXPECT_EQ(calc::ReadFlowTemperature(u"70", u',').value, 70);
    // Both ends of a range belong to it, here 0 and 1 bar.
    EXPECT_EQ(calc::ReadMargin(u"0", u',').value, 0);
    EXPECT_EQ(calc::ReadMargin(u"1", u',').value, 1);
    EXPECT_EQ(calc::ReadStaticHeight(u"4.5", u'.').value, 4.5);
    EXPECT_EQ(U8(calc::ReadValve(u"12", u',').failure.message),
              "Emniyet ventili ayarı '12': değer 1 ile 10 bar arasında olmalı");
    // The full stop is refused under a comma separator, although the static height above reads the
    // same text under a full stop. The message then says both that it is no number and what the
    // range is.
    EXPECT_EQ(U8(calc::ReadValve(u"4.5", u',').failure.message),
              "Emniyet ventili ayarı '4.5': bir sayı değil; değer 1 ile 10 bar arasında olmalı");
    // WaterExpansion itself works up to 150 °C; the option has its own, narrower range, which ends
    // at 100.
    EXPECT_EQ(U8(calc::ReadFlowTemperature(u"110", u',').failure.message),
              "Gidiş suyu sıcaklığı '110': değer 30 ile 100 °C arasında olmalı");
    EXPECT_EQ(U8(calc::ReadMargin(u"1,5", u',').failure.message),
              "Ön basınç payı '1,5': değer 0 ile 1 bar arasında olmalı");
    EXPECT_EQ(U8(calc::ReadStaticHeight(u"-1", u',').failure.message),
              "Statik yükseklik '-1': değer 0 ile 1000 m arasında olmalı");
}

// ---- The worked rows ------------------------------------------------------------------------

struct Sized {
    calc::TankVolumeWorking working;
    calc::TankSizing sizing;
    std::string volume;
};

// Runs one worked row through the calculation and the sizing. A "-" in an optional column leaves
// that option at its default; for the static height this means N × H. The calculation has to come
// first, since SizeTank reads the working it fills.
Sized SizeRow(const worked::TankRow& row) {
    Sized sized;
    const calc::TankVolumeResult result =
        calc::CalculateTankVolume({U16(row.capacity), U16(row.height), U16(row.storeys),
                                   static_cast<calc::RadiatorType>(std::stoi(row.radiator))},
                                  kComma, sized.working);
    // An ASSERT needs a function returning void, so a failure is recorded here and the row still
    // goes on to the sizing.
    EXPECT_FALSE(result.failure);
    sized.volume = U8(result.volume);
    calc::TankOptions options;
    if (row.staticHeight != "-") {
        options.staticHeight = calc::ReadStaticHeight(U16(row.staticHeight), u',').value;
    }
    if (row.margin != "-") {
        options.margin = calc::ReadMargin(U16(row.margin), u',').value;
    }
    if (row.sizes != "-") {
        options.series = calc::ReadTankSeries(U16(row.sizes)).series;
    }
    if (row.standard != "-") {
        // The column holds the valve and the flow temperature as "3:90", and filling it turns the
        // check on. The colon must be there: without it both readers would be given the whole
        // text.
        const std::size_t colon = row.standard.find(':');
        options.check = true;
        options.valve = calc::ReadValve(U16(row.standard.substr(0, colon)), u',').value;
        options.temperature =
            calc::ReadFlowTemperature(U16(row.standard.substr(colon + 1)), u',').value;
    }
    sized.sizing = calc::SizeTank(sized.working, options);
    return sized;
}

class TankRows : public testing::TestWithParam<worked::TankRow> {};

TEST_P(TankRows, GiveTheTankThePrechargeAndTheStandardsVessel) {
    const worked::TankRow& row = GetParam();
    const Sized sized = SizeRow(row);
    EXPECT_EQ(sized.volume, row.volume);
    const calc::TankCells cells = calc::TankCellsOf(sized.sizing, kComma);
    EXPECT_EQ(U8(cells.tank), row.tank);
    EXPECT_EQ(U8(cells.precharge), row.precharge);
    // Too low a valve still leaves an expansion to compare, because e depends on the temperatures
    // and not on the pressures. For the other outcomes the row must hold "-".
    const bool checked = sized.sizing.check == calc::CheckOutcome::Sized ||
                         sized.sizing.check == calc::CheckOutcome::ValveTooLow;
    EXPECT_EQ(checked ? calc::Utf16ToUtf8(calc::FormatGeneral15(sized.sizing.expansion, u','))
                      : "-",
              row.expansion);
    EXPECT_EQ(U8(cells.vessel), row.vessel);
    EXPECT_EQ(U8(cells.vesselTank), row.vesselTank);
}

// Each row becomes a test numbered from 0, the same number that Row takes below.
INSTANTIATE_TEST_SUITE_P(Worked, TankRows, testing::ValuesIn(worked::TankRows()));

// ---- The lines ------------------------------------------------------------------------------

std::vector<std::string> U8Lines(const std::vector<std::u16string>& lines) {
    std::vector<std::string> utf8;
    utf8.reserve(lines.size());
    for (const std::u16string& line : lines) {
        utf8.push_back(U8(line));
    }
    return utf8;
}

worked::TankRow Row(std::size_t index) {
    // Unlike [], at() throws when the list has become shorter than an index used below.
    return worked::TankRows().at(index);
}

// Row 2 shows how the setting to exceed comes about: the rule's valve, 4,5 bar, is pst + 1,5, so
// pst = 3 and p0 = 3 + 0,2 = 3,2. The final pressure, psv − 0,5, has to pass p0, hence a valve
// above 3,7 bar.
TEST(TankLines, SayTheTankTheCheckAndEachNoteInShortTurkish) {
    const Sized first = SizeRow(Row(0));
    EXPECT_EQ(U8(calc::TankLine(first.sizing, kComma)),
              "Kurala göre depo: 100 lt, ön basınç 1,7 bar");
    // One line only: the rule presumes pst + 1,5 = 3 bar, the very valve entered, and pe − p0 =
    // 2,5 − 1,7 = 0,8 bar is not under the 0,5 bar that brings the advice of a higher valve.
    EXPECT_EQ(U8Lines(calc::CheckLines(first.sizing, kComma)),
              std::vector<std::string>{"EN 12828 (3 bar, 90 °C): Vn = 147,481751750218 lt, "
                                       "önerilen depo 150 lt, V/Vn = 0,661831032257559"});
    EXPECT_EQ(U8Lines(calc::NoteLines(first.sizing, kComma)),
              std::vector<std::string>{"Kuralın hacmi ön basıncı pst = 1,5 bar sayar; daha "
                                       "yüksek doldurulan depo daha az genleşme alır, EN 12828 "
                                       "karşılaştırması esas alınmalı"});
    // Too low a valve: the setting to exceed, and the valve the rule presumes.
    EXPECT_EQ(U8Lines(calc::CheckLines(SizeRow(Row(2)).sizing, kComma)),
              (std::vector<std::string>{
                  "EN 12828 (3 bar, 90 °C): yetersiz; 3 bar emniyet ventili bu bina yüksekliği "
                  "için düşük, ayarı 3,7 bardan yüksek olmalı",
                  "Kural 3 bar yerine 4,5 bar emniyet ventili varsayıyor"}));
    // The floor, said why.
    EXPECT_EQ(U8Lines(calc::NoteLines(SizeRow(Row(5)).sizing, kComma)).at(1),
              "Ön basınç en az 0,5 bar: pst + pay (0,28 + 0,2) bundan küçük");
    // Beyond 1000 tanks, and no building to check.
    EXPECT_EQ(U8(calc::TankLine(SizeRow(Row(12)).sizing, kComma)),
              "Kurala göre depo: yok, 1000 depodan fazlası gerekir, ön basınç 30,2 bar");
    const Sized none = SizeRow(Row(10));
    EXPECT_EQ(U8(calc::TankLine(none.sizing, kComma)),
              "Kurala göre depo: yok, hacim sıfırdan büyük değil");
    EXPECT_EQ(U8Lines(calc::CheckLines(none.sizing, kComma)),
              std::vector<std::string>{
                  "EN 12828: P, H ve N sıfırdan büyük olmadıkça karşılaştırma yapılamaz"});
    EXPECT_TRUE(calc::NoteLines(none.sizing, kComma).empty());
}

TEST(TankLines, SayWhenAHigherValveGivesAMuchSmallerTank) {
    // 7 × 3 m: pst = 2,1, p0 = 2,3 against pe = 2,5: 0,2 bar of room.
    calc::TankVolumeWorking working;
    ASSERT_FALSE(
        calc::CalculateTankVolume({u"100", u"3", u"7", calc::RadiatorType::Panel}, kComma, working)
            .failure);
    // The valve stays at its default of 3 bar, which the last expected line names, so another
    // default would change this test's result.
    calc::TankOptions options;
    options.check = true;
    const auto lines = U8Lines(calc::CheckLines(calc::SizeTank(working, options), kComma));
    // Stops the test before the indexing below could run past the end.
    ASSERT_EQ(lines.size(), 3U);
    EXPECT_EQ(lines[1], "pe − p0 0,5 bardan az: daha yüksek ayarlı bir ventil çok daha küçük bir "
                        "depo verir");
    // pst + 1,5 = 3,6 bar above the 3 bar entered.
    EXPECT_EQ(lines[2], "Kural 3 bar yerine 3,6 bar emniyet ventili varsayıyor");
}

// The three parts of the working, one after another.
std::vector<std::string> AllWorking(const calc::TankSizing& sizing) {
    // The tests below pick lines by their position in this joined list, so a line added to an
    // earlier part shifts the later ones. For example, at(11) is the final pressure, which belongs
    // to the check's part.
    std::vector<std::string> lines;
    for (const auto& part :
         {calc::AssumptionLines(sizing, kComma), calc::TankWorkingLines(sizing, kComma),
          calc::CheckWorkingLines(sizing, kComma)}) {
        const std::vector<std::string> utf8 = U8Lines(part);
        lines.insert(lines.end(), utf8.begin(), utf8.end());
    }
    return lines;
}

TEST(TankWorking, ShowsWhatTheRuleAssumesAndEachStepOfTheCheck) {
    std::string text;
    for (const std::string& line : AllWorking(SizeRow(Row(0)).sizing)) {
        text += line + "\n";
    }
    // The padding is compared too: each label fills 18 columns, so that the formulas line up.
    // Numbers carry up to 15 significant digits and a decimal comma.
    EXPECT_EQ(text,
              "Statik yükseklik  Hst = N × H = 15 m (kazan dairesi binanın en altında varsayılır)\n"
              "Statik basınç     pst = Hst / 10 = 15 / 10 = 1,5 bar\n"
              "Kuralın p0 ve pe  p0 = pst = 1,5 bar, pe = p0 + 1 = 2,5 bar\n"
              "Kuralın ventili   psv = pe + 0,5 = 3 bar\n"
              "Kurala göre depo  V = 97,608 lt → 100 lt\n"
              "Ön basınç         p0 = max(pst + pay; 0,5) = max(1,5 + 0,2; 0,5) = 1,7 bar\n"
              "Su hacmi          Vs = W = 830 lt\n"
              "Yoğunluk          ρ(10 °C) = 999,699634372347 kg/m³, ρ(90 °C) = 965,320147308587 "
              "kg/m³ (Kell 1975)\n"
              "Genleşme oranı    e = ρ(10 °C) / ρ(90 °C) − 1 = 0,0356145960069448\n"
              "Genleşme hacmi    Ve = e × Vs = 0,0356145960069448 × 830 = 29,5601146857642 lt\n"
              "Su rezervi        Vwr = max(0,005 × Vs; 3) = max(0,005 × 830; 3) = 4,15 lt\n"
              "Son basınç        pe = psv − 0,5 = 3 − 0,5 = 2,5 bar\n"
              "EN 12828 hacmi    Vn = (Ve + Vwr) × (pe + 1) / (pe − p0) = (29,5601146857642 + "
              "4,15) × (2,5 + 1) / (2,5 − 1,7) = 147,481751750218 lt\n"
              "EN 12828 depo     Vn = 147,481751750218 lt → 150 lt; V / Vn = 0,661831032257559\n");
    // A rooftop boiler room: the static height as given; above 5 bar the other rules.
    const auto roof = AllWorking(SizeRow(Row(8)).sizing);
    EXPECT_EQ(roof.at(0), "Statik yükseklik  Hst = 4 m (girilen)");
    const auto high = AllWorking(SizeRow(Row(1)).sizing);
    EXPECT_EQ(high.at(11), "Son basınç        pe = 0,9 × psv = 0,9 × 6 = 5,4 bar");
    // Here pst is 30 bar, so the rule's pe is 31 and its valve 31 / 0,9 = 34,44 bar. The check
    // asks for less, because its pe only has to pass p0 = 30,2: 30,2 / 0,9 = 33,56 bar.
    const auto tall = AllWorking(SizeRow(Row(12)).sizing);
    EXPECT_EQ(tall.at(3), "Kuralın ventili   psv = pe / 0,9 = 34,4444444444444 bar");
    EXPECT_EQ(tall.back(), "EN 12828 hacmi    pe = 2,5 bar ≤ p0 = 30,2 bar: yetersiz, emniyet "
                           "ventili 33,5555555555556 bardan yüksek ayarlanmalı");
    // Where the check has no number and no valve to judge, no steps: CheckLines says why.
    EXPECT_TRUE(calc::CheckWorkingLines(SizeRow(Row(9)).sizing, kComma).empty());
}

TEST(TankSizing, AValueBeyondTheDoubleRangeLeavesNoTankAndNoCheck) {
    calc::TankVolumeWorking working;
    ASSERT_FALSE(calc::CalculateTankVolume({u"1", u"1E308", u"1", calc::RadiatorType::Panel},
                                           kComma, working)
                     .failure);
    calc::TankOptions options;
    options.check = true;
    // Without a given static height the sizing takes N × H = 10 × 1E308 = 1E309 m, past the
    // largest double, about 1,8E308.
    options.staticHeight.reset();
    working.storeys = 10; // N × H past the double range, h within it
    const calc::TankSizing sizing = calc::SizeTank(working, options);
    EXPECT_FALSE(sizing.inRange);
    EXPECT_EQ(sizing.check, calc::CheckOutcome::OutOfRange);
    const calc::TankCells cells = calc::TankCellsOf(sizing, kComma);
    EXPECT_EQ(U8(cells.tank), "-");
    EXPECT_EQ(U8(cells.vessel), "-");
}

TEST(TankSizing, AVesselPastTheDoubleRangeIsOutOfRangeNotADivisionByZero) {
    // pe − p0 = 2,5 − (2,29999999999999 + 0,2) = 1E-14 bar under a vast water content.
    calc::TankVolumeWorking working;
    ASSERT_FALSE(calc::CalculateTankVolume({u"1E300", u"3", u"5", calc::RadiatorType::Panel},
                                           kComma, working)
                     .failure);
    calc::TankOptions options;
    options.check = true;
    // The water content is 8,3E300 litres, whose reserve alone is 0,005 times that, 4,15E298.
    // Multiplied by (2,5 + 1) / 1E-14 it already passes 1E313. As p0 is still below pe, the
    // outcome is not ValveTooLow.
    options.staticHeight = 22.9999999999999;
    const calc::TankSizing sizing = calc::SizeTank(working, options);
    EXPECT_EQ(sizing.check, calc::CheckOutcome::OutOfRange);
    EXPECT_EQ(U8(calc::TankCellsOf(sizing, kComma).vessel), "-");
    EXPECT_EQ(U8Lines(calc::CheckLines(sizing, kComma)),
              std::vector<std::string>{"EN 12828: değerler hesap aralığının dışında"});
}

} // namespace

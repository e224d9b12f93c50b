// The calculation's cost per call against a plain double baseline on the same texts, and the
// reading of pasted texts of every length (the time per character must not grow).

#include "decimal_reader.h"
#include "plain_double.h"
#include "tank_volume.h"
#include "worked_rows.h"

#include <benchmark/benchmark.h>
#include <cstddef>
#include <string>
#include <vector>

namespace {

// The everyday rows of the worked results: boilers of 10 to 2,000 kW, storeys of 2.5 to 4.5 m,
// 1 to 40 storeys, typed with the full stop so that strtod reads the very same texts.
struct Row {
    std::string capacity;
    std::string height;
    std::string storeys;
    int radiatorIndex;
    std::string volume;
    calc::TankVolumeInputs inputs;
};

std::u16string Utf16(const std::string& ascii) {
    return {ascii.begin(), ascii.end()};
}

std::vector<Row> EverydayRows() {
    std::vector<Row> rows;
    for (const worked::Row& row : worked::kRows) {
        if (row.everyday) {
            Row& added = rows.emplace_back(Row{worked::WithSeparator(row.capacity, '.'),
                                               worked::WithSeparator(row.height, '.'),
                                               std::string(row.storeys),
                                               row.radiator,
                                               worked::WithSeparator(row.volume, '.'),
                                               {}});
            added.inputs = {Utf16(added.capacity), Utf16(added.height), Utf16(added.storeys),
                            static_cast<calc::RadiatorType>(row.radiator)};
        }
    }
    return rows;
}

void TankVolume(benchmark::State& state) {
    const std::vector<Row> rows = EverydayRows();
    const calc::TFormatSettings settings{u'.'};
    // Timing a wrong result would be no use.
    for (const Row& row : rows) {
        if (calc::CalculateTankVolume(row.inputs, settings).volume != Utf16(row.volume)) {
            state.SkipWithError(("wrong result for " + row.capacity + " kW").c_str());
            return;
        }
    }
    std::size_t i = 0;
    for (auto _ : state) {
        const Row& row = rows[i++ % rows.size()];
        benchmark::DoNotOptimize(calc::CalculateTankVolume(row.inputs, settings));
    }
}
BENCHMARK(TankVolume);

void PlainDoubleBaseline(benchmark::State& state) {
    const std::vector<Row> rows = EverydayRows();
    std::size_t i = 0;
    for (auto _ : state) {
        const Row& row = rows[i++ % rows.size()];
        benchmark::DoNotOptimize(PlainDoubleTankVolume(row.height.c_str(), row.storeys.c_str(),
                                                       row.capacity.c_str(), row.radiatorIndex));
    }
}
BENCHMARK(PlainDoubleBaseline);

// Pasted texts of n code units that the reader must read to the end.
enum class Shape {
    Zeros,            // "0," and zeros and a 5: a valid zero
    ExponentZeros,    // "1E" and zeros: the exponent's digits, all read
    Spaces,           // spaces, "7", spaces
    DigitsAndMessage, // sevens in the height field: refused, the message quotes them all
};

// Built piece by piece: GCC warns falsely on operator+ chains of long strings.
std::u16string Text(Shape shape, std::size_t n) {
    std::u16string text;
    text.reserve(n);
    switch (shape) {
    case Shape::Zeros:
        text.append(u"0,").append(n - 3, u'0').push_back(u'5');
        break;
    case Shape::ExponentZeros:
        text.append(u"1E").append(n - 2, u'0');
        break;
    case Shape::Spaces:
        text.append(n / 2, u' ').append(1, u'7').append(n - n / 2 - 1, u' ');
        break;
    case Shape::DigitsAndMessage:
        text.append(n, u'7');
        break;
    }
    return text;
}

void ReadLongText(benchmark::State& state, Shape shape) {
    const auto n = static_cast<std::size_t>(state.range(0));
    const std::u16string text = Text(shape, n);
    const calc::TankVolumeInputs inputs{u"100", text, u"5", calc::RadiatorType::Panel};
    for (auto _ : state) {
        if (shape == Shape::DigitsAndMessage) {
            benchmark::DoNotOptimize(calc::CalculateTankVolume(inputs, {u'.'}));
        } else {
            benchmark::DoNotOptimize(calc::ReadDecimal(text, u','));
        }
    }
    state.SetComplexityN(state.range(0));
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * state.range(0));
}

constexpr std::int64_t kKibi = 1024;
constexpr std::int64_t kMebi = kKibi * kKibi;

BENCHMARK_CAPTURE(ReadLongText, zeros, Shape::Zeros)
    ->RangeMultiplier(8)
    ->Range(kKibi, kMebi)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(ReadLongText, exponent_zeros, Shape::ExponentZeros)
    ->RangeMultiplier(8)
    ->Range(kKibi, kMebi)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(ReadLongText, spaces, Shape::Spaces)
    ->RangeMultiplier(8)
    ->Range(kKibi, kMebi)
    ->Complexity(benchmark::oN);
BENCHMARK_CAPTURE(ReadLongText, sevens_refused, Shape::DigitsAndMessage)
    ->RangeMultiplier(8)
    ->Range(kKibi, kMebi)
    ->Complexity(benchmark::oN);

} // namespace

BENCHMARK_MAIN();

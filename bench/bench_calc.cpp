// The calculation's cost per call against a plain double baseline on the same texts, and the
// reading of pasted texts of every length (the time per character must not grow).

#include "decimal_reader.h"
#include "plain_double.h"
#include "tank_volume.h"

#include <array>
#include <benchmark/benchmark.h>
#include <cstddef>
#include <string>

namespace {

// Realistic fields: boilers of 10 to 2,000 kW, storeys of 2.5 to 4.5 m, 1 to 40 storeys,
// typed with the full stop so that strtod reads the very same texts.
struct Row {
    const char* capacity;
    const char* height;
    const char* storeys;
    int radiatorIndex;
};

constexpr std::array<Row, 16> kRows = {{
    {"100", "3", "5", 0},
    {"100", "3", "5", 1},
    {"24", "2.8", "3", 0},
    {"35", "3", "10", 1},
    {"12.5", "2.75", "4", 0},
    {"1373.281", "4.178", "34", 0},
    {"403.5813", "2.4697", "3", 1},
    {"1403.7308", "4.1961", "36", 0},
    {"1249.409", "3.736", "27", 0},
    {"850", "3.2", "12", 1},
    {"64.5", "2.9", "2", 0},
    {"1800", "3.5", "40", 1},
    {"250", "3.05", "8", 0},
    {"18", "2.6", "1", 1},
    {"560.75", "3.3", "15", 0},
    {"1000", "4.5", "20", 1},
}};

std::u16string Utf16(const char* ascii) {
    return {ascii, ascii + std::char_traits<char>::length(ascii)};
}

struct Fields16 {
    std::u16string capacity;
    std::u16string height;
    std::u16string storeys;
    int radiatorIndex;
};

std::array<Fields16, kRows.size()> Utf16Rows() {
    std::array<Fields16, kRows.size()> rows;
    for (std::size_t i = 0; i < kRows.size(); ++i) {
        rows[i] = {Utf16(kRows[i].capacity), Utf16(kRows[i].height), Utf16(kRows[i].storeys),
                   kRows[i].radiatorIndex};
    }
    return rows;
}

void TankVolume(benchmark::State& state) {
    const auto rows = Utf16Rows();
    const calc::TFormatSettings settings{u'.'};
    std::size_t i = 0;
    for (auto _ : state) {
        const Fields16& row = rows[i++ % rows.size()];
        benchmark::DoNotOptimize(calc::CalculateTankVolume(row.height, row.storeys, row.capacity,
                                                           row.radiatorIndex, settings));
    }
}
BENCHMARK(TankVolume);

void PlainDoubleBaseline(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        const Row& row = kRows[i++ % kRows.size()];
        benchmark::DoNotOptimize(
            PlainDoubleTankVolume(row.height, row.storeys, row.capacity, row.radiatorIndex));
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
    for (auto _ : state) {
        if (shape == Shape::DigitsAndMessage) {
            try {
                benchmark::DoNotOptimize(calc::CalculateTankVolume(text, u"5", u"100", 0, {u'.'}));
            } catch (const std::exception& failure) {
                benchmark::DoNotOptimize(failure.what());
            }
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

/*
 * Reads a catalogue's sizes from text and picks from such a series the tank that holds a volume.
 * ReadTankSeries lets through strictly increasing sizes, and ChooseTank leans on that order: its
 * first hit is the smallest size that fits, and the last entry is the largest. The overload for a
 * double goes through the rendered text, so both overloads decide on the figure as displayed.
 */
#include "tank_selection.h"

#include "decimal_reader.h"
#include "extended.h"
#include "float_format.h"

#include <algorithm>
#include <string>
#include <utility>

namespace calc {

namespace {

bool IsDigit(char16_t unit) {
    return unit >= u'0' && unit <= u'9';
}

// Strips the space character alone: a tab stays in the item and is then refused as not a digit.
std::u16string_view Trimmed(std::u16string_view text) {
    while (!text.empty() && text.front() == u' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == u' ') {
        text.remove_suffix(1);
    }
    return text;
}

void AppendNumber(std::u16string& out, std::uint64_t value) {
    const std::string digits = std::to_string(value);
    out.append(digits.cbegin(), digits.cend());
}

Failure SeriesFailure(std::u16string message) {
    return {FailureKind::ConvertError, std::move(message), "tr"};
}

// Whether a ≥ b, decided on the extended values.
bool AtLeast(Extended a, Extended b) {
    const Extended difference = a + -b;
    return difference.IsZero() || !difference.IsNegative();
}

} // namespace

const TankSeries& DefaultTankSeries() {
    static const TankSeries series{8,   12,  18,  24,  35,  50,  80,  100, 150,
                                   200, 250, 300, 400, 500, 600, 800, 1000};
    return series;
}

TankSeriesReading ReadTankSeries(std::u16string_view text) {
    TankSeriesReading reading;
    if (Trimmed(text).empty()) {
        reading.failure = SeriesFailure(u"Depo boyları boş: en az bir boy yazın (örneğin 8,12,18)");
        return reading;
    }
    // The bound includes text.size() so that a trailing comma yields one more, empty item, which
    // is refused: "8," gives "8" and then "". Without a comma left, start becomes size + 1 and the
    // loop ends.
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t comma = std::min(text.find(u',', start), text.size());
        const std::u16string_view item = Trimmed(text.substr(start, comma - start));
        start = comma + 1;
        std::uint64_t value = 0;
        bool whole = !item.empty();
        for (const char16_t unit : item) {
            if (!IsDigit(unit)) {
                whole = false;
                break;
            }
            // Held just above the largest size once past it, so that any run of digits reads.
            value = std::min<std::uint64_t>(value * 10 + static_cast<std::uint64_t>(unit - u'0'),
                                            std::uint64_t{kMaxTankSize} + 1);
        }
        std::u16string quoted = u"'";
        quoted.append(item).append(u"'");
        if (!whole) {
            reading.failure = SeriesFailure(
                u"Depo boyu " + quoted +
                u" tam sayı değil: boylar virgülle ayrılmış tam litreler olmalı (8,12,18)");
        } else if (value == 0 || value > kMaxTankSize) {
            // The limit is written out in the message, so it must change together with
            // kMaxTankSize.
            reading.failure =
                SeriesFailure(u"Depo boyu " + quoted + u" 1 ile 1000000 litre arasında olmalı");
        } else if (!reading.series.empty() && value <= reading.series.back()) {
            std::u16string message = u"Depo boyları küçükten büyüğe ve tekrarsız olmalı: ";
            AppendNumber(message, reading.series.back());
            message.append(u" ardından ").append(quoted);
            reading.failure = SeriesFailure(std::move(message));
        }
        if (reading.failure) {
            // Sizes read before the fault are dropped, so a caller never gets half a series.
            reading.series.clear();
            return reading;
        }
        reading.series.push_back(static_cast<std::uint32_t>(value));
    }
    return reading;
}

std::u16string TankSeriesText(const TankSeries& series) {
    std::u16string text;
    for (const std::uint32_t size : series) {
        if (!text.empty()) {
            text.push_back(u',');
        }
        AppendNumber(text, size);
    }
    return text;
}

TankChoice ChooseTank(std::u16string_view shown, const TankSeries& series) {
    const std::optional<Extended> volume = ReadDecimal(shown, u'.');
    if (!volume || volume->IsZero() || volume->IsNegative() || volume->IsInfinite() ||
        series.empty()) {
        return {};
    }
    for (const std::uint32_t size : series) {
        if (AtLeast(Extended::FromUint64(size), *volume)) {
            return {.count = 1, .size = size};
        }
    }
    // n = ⌈V / L⌉ tanks of the largest size: n × L ≥ V, with at most kMaxTankCount; the
    // products are exact integers, so the comparisons are exact.
    const std::uint32_t largest = series.back();
    const Extended l = Extended::FromUint64(largest);
    // Refusing here keeps the quotient below at 1000 or less, so its cast to 32 bits loses
    // nothing.
    if (!AtLeast(Extended::FromUint64(kMaxTankCount) * l, *volume)) {
        return {};
    }
    // The rounded quotient is only a starting point; the two loops settle the exact count. For V =
    // 2400 and L = 1000 a start of 2 is raised to 3, as 2000 < 2400, and 3 is not lowered again
    // for the same reason.
    auto count = static_cast<std::uint32_t>(RoundToUint64(*volume / l));
    while (!AtLeast(Extended::FromUint64(count) * l, *volume)) {
        ++count;
    }
    while (count > 1 && AtLeast(Extended::FromUint64(count - 1) * l, *volume)) {
        --count;
    }
    return {.count = count, .size = largest};
}

TankChoice ChooseTank(double litres, const TankSeries& series) {
    return ChooseTank(FormatGeneral15(litres, u'.'), series);
}

void AppendTank(std::u16string& out, TankChoice tank) {
    if (!tank) {
        return;
    }
    if (tank.count > 1) {
        AppendNumber(out, tank.count);
        out.push_back(u'\u00D7');
    }
    AppendNumber(out, tank.size);
}

} // namespace calc

// CalculateTankVolume as a whole, as the "Hesapla" button runs it.
//
// Input: the first character is the decimal separator in force; the rest holds the capacity,
// height and storeys texts and the radiator item, separated by line feeds (an item other than
// "0", "1" or "-1" stands for one the selector cannot have).
// Properties:
//   - the work is linear in the texts' length and no character is looked at more than a few
//     times;
//   - the outcome is a rendered number followed by " lt", or exactly one of the failure
//     messages, naming the field's text unchanged;
//   - which failure comes first, and the result itself, agree with the steps worked on the x87
//     unit (the texts read by the reader, whose own target checks it);
//   - a result's tank and check, with options drawn from the input's size, always come out:
//     no trap, every cell written, every line of the working there.

#include "check.h"
#include "decimal_reader.h"
#include "extended.h"
#include "failure.h"
#include "float_format.h"
#include "fuzz_text.h"
#include "integer_reader.h"
#include "rendering.h"
#include "tank_sizing.h"
#include "tank_volume.h"
#include "work_probe.h"
#include "working_text.h"
#include "x87.h"

#include <cmath>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

namespace {

using fuzz::Check;
using fuzz::Printable;

constexpr fuzz::LinearBound kBound{.perUnit = 64, .fixed = 4000, .readsPerUnit = 16};

using Fields = calc::TankVolumeInputs;

// The radiator field is the selector's index: 0, 1, -1 (no item) or 2 (past the items).
Fields Decode(std::u16string_view text) {
    std::vector<std::u16string> parts = fuzz::SplitFields(text, 4);
    const std::u16string& radiator = parts[3];
    const int index = radiator == u"0" ? 0 : radiator == u"1" ? 1 : radiator == u"-1" ? -1 : 2;
    return {std::move(parts[0]), std::move(parts[1]), std::move(parts[2]),
            static_cast<calc::RadiatorType>(index)};
}

// A step's value rounded to double, or nothing on overflow.
std::optional<double> ToDouble(long double value) {
    const auto rounded = static_cast<double>(value);
    return std::isinf(rounded) ? std::nullopt : std::optional<double>(rounded);
}

// The outcome worked out step by step, with the arithmetic on the x87.
std::u16string Expected(const Fields& in, char16_t separator) {
    const auto heightRead = calc::ReadDecimal(in.height, separator);
    if (!heightRead) {
        return calc::NotAFloatFailure(in.height).message;
    }
    const auto height = calc::RoundToDouble(*heightRead);
    if (!height) {
        return calc::OverflowFailure().message;
    }
    const auto storeys = calc::ReadInteger(in.storeys);
    if (!storeys) {
        return calc::NotAnIntegerFailure(in.storeys).message;
    }
    const auto heightTerm =
        ToDouble(static_cast<long double>(*storeys) * static_cast<long double>(*height) / 10.0L);
    if (!heightTerm) {
        return calc::OverflowFailure().message;
    }
    const auto capacityRead = calc::ReadDecimal(in.capacity, separator);
    if (!capacityRead) {
        return calc::NotAFloatFailure(in.capacity).message;
    }
    const auto capacity = calc::RoundToDouble(*capacityRead);
    if (!capacity) {
        return calc::OverflowFailure().message;
    }
    if (in.radiator != calc::RadiatorType::Panel &&
        in.radiator != calc::RadiatorType::CastSectional) {
        return calc::NoRadiatorFailure().message;
    }
    // 8.3L and 0.0336L are the extended values nearest to the constants.
    const auto radiatorTerm = ToDouble(in.radiator == calc::RadiatorType::Panel
                                           ? 8.3L * static_cast<long double>(*capacity)
                                           : static_cast<long double>(*capacity) * 12.0L);
    if (!radiatorTerm) {
        return calc::OverflowFailure().message;
    }
    const auto volume = ToDouble((0.0336L * static_cast<long double>(*radiatorTerm)) *
                                 (static_cast<long double>(*heightTerm) + 2.0L));
    if (!volume) {
        return calc::OverflowFailure().message;
    }
    return calc::FormatGeneral15(*volume, separator) + u" lt";
}

bool IsMessage(std::u16string_view outcome, const Fields& in) {
    return outcome == calc::NotAFloatFailure(in.height).message ||
           outcome == calc::NotAFloatFailure(in.capacity).message ||
           outcome == calc::NotAnIntegerFailure(in.storeys).message ||
           outcome == calc::OverflowFailure().message ||
           outcome == calc::NoRadiatorFailure().message;
}

bool IsResult(std::u16string_view outcome, char16_t separator) {
    constexpr std::u16string_view kUnit = u" lt";
    return outcome.ends_with(kUnit) &&
           fuzz::IsRenderedNumber(outcome.substr(0, outcome.size() - kUnit.size()), separator);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto input = fuzz::DecodeSeparatedText(std::span(data, size));
    if (!input) {
        return 0;
    }
    const char16_t separator = input->separator;
    const Fields in = Decode(input->text);
    const calc::TFormatSettings settings{separator};

    calc::TankVolumeWorking working;
    fuzz::BeginWork({in.capacity, in.height, in.storeys});
    calc::TankVolumeResult result = calc::CalculateTankVolume(in, settings, working);
    const bool failed = static_cast<bool>(result.failure);
    const std::u16string outcome = failed ? std::move(result.failure.message) : result.volume;
    fuzz::CheckLinear(fuzz::EndWork(), size, kBound);

    const std::string fields = "capacity '" + Printable(in.capacity) + "', height '" +
                               Printable(in.height) + "', storeys '" + Printable(in.storeys) +
                               "', radiator " + std::to_string(static_cast<int>(in.radiator));
    Check(failed ? IsMessage(outcome, in) : IsResult(outcome, separator),
          "unexpected outcome '" + Printable(outcome) + "' for " + fields);
    // The working is the calculation's own: all its steps for a result, whose last value is
    // the result shown; fewer for a failure, and one line of working for each.
    Check(failed ? working.stepsDone < calc::kTankVolumeSteps
                 : working.stepsDone == calc::kTankVolumeSteps &&
                       calc::FormatGeneral15(working.volume, separator) + u" lt" == outcome,
          "working of " + std::to_string(working.stepsDone) + " steps for " + fields);
    Check(calc::WorkingLines(working, in.radiator, settings).size() ==
              static_cast<std::size_t>(working.stepsDone),
          "working lines for " + fields);
    if (!failed) {
        // Options within their ranges, drawn from the input's size.
        calc::TankOptions options;
        options.check = true;
        options.valve = 1 + static_cast<double>(size % 91) / 10;
        options.temperature = 30 + static_cast<double>(size % 71);
        options.margin = static_cast<double>(size % 11) / 10;
        if (size % 2 == 1) {
            options.staticHeight =
                std::fabs(working.height) <= 1000 ? std::fabs(working.height) : 0;
        }
        const calc::TankSizing sizing = calc::SizeTank(working, options);
        const calc::TankCells cells = calc::TankCellsOf(sizing, settings);
        Check(!cells.tank.empty() && !cells.precharge.empty() && !cells.vessel.empty() &&
                  !cells.vesselTank.empty(),
              "a tank cell left empty for " + fields);
        Check(!calc::AssumptionLines(sizing, settings).empty() &&
                  calc::TankWorkingLines(sizing, settings).size() == 2 &&
                  !calc::CheckLines(sizing, settings).empty(),
              "the tank's lines for " + fields);
    }
    if (fuzz::kLongDoubleIsX87) {
        const std::u16string expected = Expected(in, separator);
        Check(outcome == expected, "'" + Printable(outcome) + "' instead of '" +
                                       Printable(expected) + "' for " + fields);
    }
    return 0;
}

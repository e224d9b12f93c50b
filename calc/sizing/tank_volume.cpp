#include "tank_volume.h"

#include "decimal_reader.h"
#include "extended.h"
#include "float_format.h"
#include "integer_reader.h"

#include <cstdint>
#include <optional>

namespace calc {

namespace {

// The two fractional constants are the extended values nearest to 8.3 and 0.0336, not the
// nearest doubles (which would change the last digit of some results). Their bits: 8.3 =
// 0x84CC_CCCC_CCCC_CCCD × 2^-60 and 0.0336 = 0x89A0_2752_5460_AA65 × 2^-68, each the exact
// quotient rounded to nearest (8.3 = 83/10, 0.0336 = 42/1250).
constexpr Extended kPanelFactor{0x4002, 0x84CC'CCCC'CCCC'CCCDU};
constexpr Extended kVolumeCoefficient{0x3FFA, 0x89A0'2752'5460'AA65U};

const Extended kTen = Extended::FromUint64(10);
const Extended kTwo = Extended::FromUint64(2);
const Extended kCastFactor = Extended::FromUint64(12);

// Each step gives its value, or the failure that ends the calculation in `failure`.
std::optional<double> ToDouble(Extended value, Failure& failure) {
    const auto rounded = RoundToDouble(value);
    if (!rounded) {
        failure = OverflowFailure();
    }
    return rounded;
}

std::optional<double> ReadFloat(std::u16string_view text, char16_t separator, Failure& failure) {
    const auto value = ReadDecimal(text, separator);
    if (!value) {
        failure = NotAFloatFailure(text);
        return std::nullopt;
    }
    return ToDouble(*value, failure);
}

std::optional<std::int32_t> ReadInt(std::u16string_view text, Failure& failure) {
    const auto value = ReadInteger(text);
    if (!value) {
        failure = NotAnIntegerFailure(text);
    }
    return value;
}

// Records that `step` is done: its value is in `working`.
void Done(TankVolumeWorking& working, TankVolumeStep step) {
    working.stepsDone = static_cast<int>(step) + 1;
}

// The steps without rendering V, each recorded in `working` once done.
// The texts are read in the design's order, height, storeys, capacity, as the click reads them,
// whatever order the fields stand in: with two bad texts, the message names the first read.
Failure WorkOutTankVolume(const TankVolumeInputs& inputs, const TFormatSettings& settings,
                          TankVolumeWorking& working) {
    const char16_t decimalSeparator = settings.DecimalSeparator;
    working.stepsDone = 0;
    Failure failure;
    const auto height = ReadFloat(inputs.height, decimalSeparator, failure);
    if (!height) {
        return failure;
    }
    working.height = *height;
    Done(working, TankVolumeStep::Height);
    const auto storeys = ReadInt(inputs.storeys, failure);
    if (!storeys) {
        return failure;
    }
    working.storeys = *storeys;
    Done(working, TankVolumeStep::Storeys);
    // N × H keeps the extended range, so a tall building of many storeys does not overflow
    // before the division brings it back.
    const auto heightTerm = ToDouble(
        (Extended::FromInt64(working.storeys) * Extended::FromDouble(working.height)) / kTen,
        failure);
    if (!heightTerm) {
        return failure;
    }
    working.heightTerm = *heightTerm;
    Done(working, TankVolumeStep::HeightTerm);
    const auto capacity = ReadFloat(inputs.capacity, decimalSeparator, failure);
    if (!capacity) {
        return failure;
    }
    working.capacity = *capacity;
    Done(working, TankVolumeStep::Capacity);

    const Extended p = Extended::FromDouble(working.capacity);
    std::optional<double> radiatorTerm;
    switch (inputs.radiator) {
    case RadiatorType::Panel:
        radiatorTerm = ToDouble(kPanelFactor * p, failure);
        break;
    case RadiatorType::CastSectional:
        radiatorTerm = ToDouble(p * kCastFactor, failure);
        break;
    default:
        // None, or a selector index that is no item of the selector.
        return NoRadiatorFailure();
    }
    if (!radiatorTerm) {
        return failure;
    }
    working.radiatorTerm = *radiatorTerm;
    Done(working, TankVolumeStep::RadiatorTerm);

    // 0.0336 × W and h + 2 stay extended until their product is rounded.
    const auto volume = ToDouble((kVolumeCoefficient * Extended::FromDouble(working.radiatorTerm)) *
                                     (Extended::FromDouble(working.heightTerm) + kTwo),
                                 failure);
    if (!volume) {
        return failure;
    }
    working.volume = *volume;
    Done(working, TankVolumeStep::Volume);
    return failure;
}

} // namespace

TankVolumeResult CalculateTankVolume(const TankVolumeInputs& inputs,
                                     const TFormatSettings& settings, TankVolumeWorking& working) {
    TankVolumeResult result{.volume = {}, .failure = WorkOutTankVolume(inputs, settings, working)};
    if (!result.failure) {
        result.volume.reserve(32); // the longest rendering and the unit, in one allocation
        AppendGeneral15(result.volume, working.volume, settings);
        result.volume += u" lt";
    }
    return result;
}

TankVolumeResult CalculateTankVolume(const TankVolumeInputs& inputs,
                                     const TFormatSettings& settings) {
    TankVolumeWorking working;
    return CalculateTankVolume(inputs, settings, working);
}

} // namespace calc

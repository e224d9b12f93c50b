#include "tank_volume.h"

#include "decimal_reader.h"
#include "exceptions.h"
#include "extended.h"
#include "float_format.h"
#include "integer_reader.h"

#include <cstdint>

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

[[noreturn]] void ThrowOverflow() {
    throw EOverflow(u"Floating point overflow");
}

double ToDoubleOrThrow(Extended value) {
    const auto rounded = RoundToDouble(value);
    if (!rounded) {
        ThrowOverflow();
    }
    return *rounded;
}

double ReadFloat(std::u16string_view text, char16_t separator) {
    const auto value = ReadDecimal(text, separator);
    if (!value) {
        throw EConvertError(u"'" + std::u16string(text) + u"' is not a valid floating point value");
    }
    return ToDoubleOrThrow(*value);
}

std::int32_t ReadInt(std::u16string_view text) {
    const auto value = ReadInteger(text);
    if (!value) {
        throw EConvertError(u"''" + std::u16string(text) + u"'' is not a valid integer value");
    }
    return *value;
}

// Records that `step` is done: its value is in `working`.
void Done(TankVolumeWorking& working, TankVolumeStep step) {
    working.stepsDone = static_cast<int>(step) + 1;
}

} // namespace

// The texts are read in the design's order, height, storeys, capacity, as the click reads them,
// whatever order the fields stand in: with two bad texts, the message names the first read.
void WorkOutTankVolume(const TankVolumeInputs& inputs, const TFormatSettings& settings,
                       TankVolumeWorking& working) {
    const char16_t decimalSeparator = settings.DecimalSeparator;
    working.radiator = inputs.radiator;
    working.stepsDone = 0;
    working.height = ReadFloat(inputs.height, decimalSeparator);
    Done(working, TankVolumeStep::Height);
    working.storeys = ReadInt(inputs.storeys);
    Done(working, TankVolumeStep::Storeys);
    // N × H keeps the extended range, so a tall building of many storeys does not overflow
    // before the division brings it back.
    working.heightTerm = ToDoubleOrThrow(
        (Extended::FromInt64(working.storeys) * Extended::FromDouble(working.height)) / kTen);
    Done(working, TankVolumeStep::HeightTerm);
    working.capacity = ReadFloat(inputs.capacity, decimalSeparator);
    Done(working, TankVolumeStep::Capacity);

    const Extended p = Extended::FromDouble(working.capacity);
    switch (inputs.radiator) {
    case RadiatorType::Panel:
        working.radiatorTerm = ToDoubleOrThrow(kPanelFactor * p);
        break;
    case RadiatorType::CastSectional:
        working.radiatorTerm = ToDoubleOrThrow(p * kCastFactor);
        break;
    default:
        // None, or a selector index that is no item of the selector.
        throw EConvertError(u"Lütfen radyatör türünü seçin");
    }
    Done(working, TankVolumeStep::RadiatorTerm);

    // 0.0336 × W and h + 2 stay extended until their product is rounded.
    working.volume =
        ToDoubleOrThrow((kVolumeCoefficient * Extended::FromDouble(working.radiatorTerm)) *
                        (Extended::FromDouble(working.heightTerm) + kTwo));
    Done(working, TankVolumeStep::Volume);
}

std::u16string CalculateTankVolume(const TankVolumeInputs& inputs, const TFormatSettings& settings,
                                   TankVolumeWorking& working) {
    WorkOutTankVolume(inputs, settings, working);
    std::u16string text;
    text.reserve(32); // the longest rendering and the unit, in one allocation
    AppendGeneral15(text, working.volume, settings);
    text += u" lt";
    return text;
}

std::u16string CalculateTankVolume(const TankVolumeInputs& inputs,
                                   const TFormatSettings& settings) {
    TankVolumeWorking working;
    return CalculateTankVolume(inputs, settings, working);
}

} // namespace calc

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

constexpr int kPanelRadiator = 0;
constexpr int kCastRadiator = 1;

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

} // namespace

// The order of the texts is the design's: height, storeys, capacity, as the click reads them.
// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
void WorkOutTankVolume(std::u16string_view heightText, std::u16string_view storeysText,
                       std::u16string_view capacityText, int radiatorIndex,
                       const TFormatSettings& settings, TankVolumeWorking& working) {
    const char16_t decimalSeparator = settings.DecimalSeparator;
    working.stepsDone = 0;
    working.height = ReadFloat(heightText, decimalSeparator);
    working.stepsDone = 1;
    working.storeys = ReadInt(storeysText);
    working.stepsDone = 2;
    // N × H keeps the extended range, so a tall building of many storeys does not overflow
    // before the division brings it back.
    working.heightTerm = ToDoubleOrThrow(
        (Extended::FromInt64(working.storeys) * Extended::FromDouble(working.height)) / kTen);
    working.stepsDone = 3;
    working.capacity = ReadFloat(capacityText, decimalSeparator);
    working.stepsDone = 4;

    const Extended p = Extended::FromDouble(working.capacity);
    if (radiatorIndex == kPanelRadiator) {
        working.radiatorTerm = ToDoubleOrThrow(kPanelFactor * p);
    } else if (radiatorIndex == kCastRadiator) {
        working.radiatorTerm = ToDoubleOrThrow(p * kCastFactor);
    } else {
        throw EConvertError(u"Lütfen radyatör türünü seçin");
    }
    working.stepsDone = 5;

    // 0.0336 × W and h + 2 stay extended until their product is rounded.
    working.volume =
        ToDoubleOrThrow((kVolumeCoefficient * Extended::FromDouble(working.radiatorTerm)) *
                        (Extended::FromDouble(working.heightTerm) + kTwo));
    working.stepsDone = kTankVolumeSteps;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
std::u16string CalculateTankVolume(std::u16string_view heightText, std::u16string_view storeysText,
                                   std::u16string_view capacityText, int radiatorIndex,
                                   const TFormatSettings& settings, TankVolumeWorking& working) {
    WorkOutTankVolume(heightText, storeysText, capacityText, radiatorIndex, settings, working);
    std::u16string text;
    text.reserve(32); // the longest rendering and the unit, in one allocation
    AppendGeneral15(text, working.volume, settings);
    text += u" lt";
    return text;
}

// NOLINTNEXTLINE(bugprone-easily-swappable-parameters)
std::u16string CalculateTankVolume(std::u16string_view heightText, std::u16string_view storeysText,
                                   std::u16string_view capacityText, int radiatorIndex,
                                   const TFormatSettings& settings) {
    TankVolumeWorking working;
    return CalculateTankVolume(heightText, storeysText, capacityText, radiatorIndex, settings,
                               working);
}

} // namespace calc

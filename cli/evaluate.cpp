#include "evaluate.h"

#include "exceptions.h"
#include "tank_volume.h"
#include "utf.h"

namespace cli {

std::variant<std::string, CalculationFailure>
Evaluate(std::u16string_view capacity, std::u16string_view height, std::u16string_view storeys,
         int radiatorIndex, const calc::TFormatSettings& settings) {
    try {
        return calc::Utf16ToUtf8(
            calc::CalculateTankVolume(height, storeys, capacity, radiatorIndex, settings));
    } catch (const calc::Exception& failure) {
        return CalculationFailure{calc::Utf16ToUtf8(failure.Message())};
    }
}

} // namespace cli

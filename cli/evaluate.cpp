/*
 * Runs the tank calculation and appends whichever outcome it has, result or failure message, to
 * the caller's string as UTF-8.
 */
#include "evaluate.h"

#include "exceptions.h"
#include "tank_volume.h"
#include "utf_reuse.h"

namespace cli {

bool Evaluate(std::u16string_view capacity, std::u16string_view height, std::u16string_view storeys,
              int radiatorIndex, const calc::TFormatSettings& settings, std::string& text) {
    try {
        AppendUtf8(calc::CalculateTankVolume(height, storeys, capacity, radiatorIndex, settings),
                   text);
        return true;
    } catch (const calc::Exception& failure) {
        AppendUtf8(failure.Message(), text);
        // Exceptions of other types pass on to the caller.
        return false;
    }
}

} // namespace cli

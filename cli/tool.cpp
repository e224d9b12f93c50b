#include "tool.h"

#include "utf.h"
#include "visible.h"

namespace cli {

bool Evaluate(const calc::TankVolumeInputs& inputs, const calc::TFormatSettings& settings,
              std::string& text, calc::TankVolumeWorking& working) {
    const calc::TankVolumeResult result = calc::CalculateTankVolume(inputs, settings, working);
    if (result.failure) {
        // The message quotes the input, which may hold anything.
        text += Visible(calc::Utf16ToUtf8(result.failure.message));
        return false;
    }
    calc::AppendUtf8(result.volume, text);
    return true;
}

} // namespace cli

/*
 * Swaps code units one for one in a copy, so length and positions stay the same.
 */
#include "control_pictures.h"

namespace calc {

std::u16string ControlPictures(std::u16string_view text) {
    std::u16string shown(text);
    for (char16_t& unit : shown) {
        if (unit < 0x20) {
            // U+0009 becomes U+2409.
            unit = static_cast<char16_t>(0x2400 + unit);
        } else if (unit == 0x7F) {
            unit = u'\u2421';
        }
    }
    return shown;
}

} // namespace calc

#pragma once

#include <string>
#include <string_view>

namespace calc {

// The text with each C0 control character (U+0000 to U+001F) replaced by its picture (U+2400 to
// U+241F) and Delete (U+007F) by U+2421, for assistive technology: the accessibility bus carries
// C strings, which a U+0000 would cut short, and a braille display shows a picture, not nothing.
[[nodiscard]] std::u16string ControlPictures(std::u16string_view text);

} // namespace calc

#pragma once

#include <string>
#include <string_view>

namespace calc {

// The text with each C0 control character (U+0000 to U+001F) replaced by its picture (U+2400 to
// U+241F) and Delete (U+007F) by U+2421; every other code unit kept. For what a text is handed
// to assistive technology as: the accessibility bus carries texts as C strings, which a U+0000
// would cut short, and a braille display shows a picture where it would show nothing.
[[nodiscard]] std::u16string ControlPictures(std::u16string_view text);

} // namespace calc

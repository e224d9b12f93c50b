#pragma once

#include <string>
#include <string_view>

namespace calc {

// A failure's message as the error box (the window's) and the error dialog (the page's) show
// it: with a full stop appended when the code of its last character is above that of ".", so
// that messages ending in a letter or a digit get one and messages ending in a punctuation
// mark below it ("!", "'", ",", ".") keep theirs. An empty message stays empty.
[[nodiscard]] std::u16string ShownMessage(std::u16string message);

} // namespace calc

namespace calc {

// The language a failure's message is written in, as a BCP 47 tag: the messages of the number
// conversions and of an overflow are the runtime library's, in English; the one the program
// writes itself (asking for the radiator type) is Turkish. A screen reader speaks each in its
// own language's voice.
[[nodiscard]] const char* MessageLanguage(std::u16string_view message);

} // namespace calc

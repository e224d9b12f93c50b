#pragma once

#include <string>

namespace calc {

// A failure's message as the error box (the window's) and the error dialog (the page's) show
// it: with a full stop appended when the code of its last character is above that of ".", so
// that messages ending in a letter or a digit get one and messages ending in a punctuation
// mark below it ("!", "'", ",", ".") keep theirs. An empty message stays empty.
[[nodiscard]] std::u16string ShownMessage(std::u16string message);

} // namespace calc

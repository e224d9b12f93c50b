#pragma once

#include <string>

namespace calc {

// A failure's message as the window's error box and the page's error dialog show it: with a
// full stop appended when its last character's code is above that of ".", so that a letter or
// digit gets one and "!", "'", ",", "." keep theirs. An empty message stays empty.
[[nodiscard]] std::u16string ShownMessage(std::u16string message);

} // namespace calc

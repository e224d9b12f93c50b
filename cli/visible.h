#pragma once

#include <string>
#include <string_view>

namespace cli {

// `text` as the tool may print it to a terminal: what a user typed or a file held is quoted in
// messages, and control characters in it would act on the terminal (ESC begins the sequences
// that move the cursor, recolour or retitle the window) instead of being seen. Each control
// character, C0 (U+0000 to U+001F, the tab included, which would also split a batch row),
// DEL and C1 (U+0080 to U+009F), is written as an escape: "\x1B" for the first two kinds,
// "\u009B" for C1. A byte that is not part of well-formed UTF-8 is written as "\xFF". Any other
// text is kept byte for byte, so ordinary messages are unchanged.
[[nodiscard]] std::string Visible(std::string_view text);

} // namespace cli

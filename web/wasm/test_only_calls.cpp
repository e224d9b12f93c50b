// Calls that only the tests make, built into a test module of their own (web/CMakeLists.txt)
// beside the site's calls and never into the site's calculator.wasm, so that what users
// download holds the page's calls and nothing else.

#include "exchange.h"
#include "shown_message.h"

#include <cstdint>
#include <string>

using genlesme::wasm::Out;
using genlesme::wasm::Texts;

// A failure's message as the error dialog shows it, in Out[0]: the native tool's message
// (tests/web/exactness.test.mjs) as the page would show it.
GENLESME_CALL void genlesme_shown_message(std::int32_t messageLength) {
    const auto [message] = Texts(messageLength);
    Out[0] = calc::ShownMessage(std::u16string(message));
}

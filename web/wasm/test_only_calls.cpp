// Calls that only the tests make, built into a test module of their own (web/CMakeLists.txt)
// beside the site's calls and never into the site's calculator.wasm, so that what users
// download holds the page's calls and nothing else.

#include "exchange.h"
#include "options.h"
#include "shown_message.h"
#include "utf.h"
#include "visible.h"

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

// The tool's reading of a batch row's radiator field: the selector's item index, or -1 for a
// field it refuses (tests/web/crosscheck.mjs gives the page only rows the tool took).
GENLESME_CALL std::int32_t genlesme_radiator_index(std::int32_t fieldLength) {
    const auto [field] = Texts(fieldLength);
    const auto radiator = cli::ParseRadiator(field);
    return static_cast<std::int32_t>(radiator.value_or(calc::RadiatorType::None));
}

// A message as the tool prints it, its control characters escaped, in Out[0]: the page's
// message made comparable with the tool's.
GENLESME_CALL void genlesme_printed(std::int32_t messageLength) {
    const auto [message] = Texts(messageLength);
    Out[0] = calc::Utf8ToUtf16(cli::Visible(calc::Utf16ToUtf8(message))).value_or(u"");
}

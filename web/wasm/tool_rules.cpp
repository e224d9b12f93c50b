// The command-line tool's own rules, for the tests that compare the page with the tool
// (tests/web/crosscheck.mjs): built into a module of their own beside the tests' module
// (web/CMakeLists.txt), never into the site's.

#include "exchange.h"
#include "options.h"
#include "utf.h"
#include "visible.h"

#include <cstdint>
#include <string>

using genlesme::wasm::Out;
using genlesme::wasm::Texts;

// The tool's reading of a batch row's radiator field: the selector's item index, or -1 for a
// field it refuses.
GENLESME_CALL std::int32_t genlesme_radiator_index(std::int32_t fieldLength) {
    const auto [field] = Texts(fieldLength);
    const auto radiator = cli::ParseRadiator(field);
    return static_cast<std::int32_t>(radiator.value_or(calc::RadiatorType::None));
}

// A message as the tool prints it, its control characters escaped, in Out[0].
GENLESME_CALL void genlesme_printed(std::int32_t messageLength) {
    const auto [message] = Texts(messageLength);
    Out[0] = calc::Utf8ToUtf16(cli::Visible(calc::Utf16ToUtf8(message))).value_or(u"");
}

// The module's side of the exchange with the page (see exchange.h): the input area and what a
// call gave back.

#include "exchange.h"

namespace genlesme::wasm {

std::u16string In;
std::array<std::u16string, 3> Out;
std::array<std::int32_t, 3> NumbersOut{};

} // namespace genlesme::wasm

using genlesme::wasm::In;
using genlesme::wasm::NumbersOut;
using genlesme::wasm::Out;

// Makes room for `units` code units of input and gives where the page writes them.
GENLESME_CALL char16_t* genlesme_input(std::int32_t units) {
    In.resize(static_cast<std::size_t>(std::max(units, 0)));
    return In.data();
}

// The `index`th text the last call gave back, and its length in code units.
GENLESME_CALL const char16_t* genlesme_output(std::int32_t index) {
    return Out.at(static_cast<std::size_t>(index)).data();
}
GENLESME_CALL std::int32_t genlesme_output_length(std::int32_t index) {
    return static_cast<std::int32_t>(Out.at(static_cast<std::size_t>(index)).size());
}

// The `index`th further number the last call gave back.
GENLESME_CALL std::int32_t genlesme_number(std::int32_t index) {
    return NumbersOut.at(static_cast<std::size_t>(index));
}

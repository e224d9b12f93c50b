// How the module's plain C calls and the page exchange texts and numbers over the module's
// memory, with no binding runtime between them (web/calculator.js is the other side):
//   - a call's texts come in as UTF-16, written by the page one after another into the area
//     that genlesme_input gives, and each is passed as its length in code units; numbers are
//     passed as themselves (32-bit integers);
//   - a call returns a number, and leaves any texts it gives back in Out (read with
//     genlesme_output / genlesme_output_length) and any further numbers in NumbersOut
//     (genlesme_number), valid until the next call;
//   - a call that cannot be made as asked returns a Refusal.
// The page's calls are in calculator.cpp; calls that only the tests make are in a file of their
// own, built into a test module apart from the site's.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <emscripten/emscripten.h>
#include <string>
#include <string_view>

#define GENLESME_CALL extern "C" EMSCRIPTEN_KEEPALIVE

namespace genlesme::wasm {

// The texts of the call under way, one after another.
extern std::u16string In;
// What the last call gave back besides its return value.
extern std::array<std::u16string, 3> Out;
extern std::array<std::int32_t, 3> NumbersOut;

// What a call that cannot be made as asked returns instead of its answer: an argument names
// nothing the module knows (the page throws a RangeError), or the call came before the one it
// needs (an Error). Negative, so that no call's answer is taken for one.
enum Refusal : std::int32_t { UnknownName = -1, NotReady = -2 };

// The call's texts, cut from the input area by their lengths in order (a length past the end
// gives what is there).
template <typename... Lengths>
std::array<std::u16string_view, sizeof...(Lengths)> Texts(Lengths... lengths) {
    std::array<std::u16string_view, sizeof...(Lengths)> texts;
    const std::u16string_view all = In;
    std::size_t start = 0;
    std::size_t i = 0;
    for (const std::int32_t length : {static_cast<std::int32_t>(lengths)...}) {
        const std::size_t from = std::min(start, all.size());
        texts[i++] = all.substr(from, static_cast<std::size_t>(std::max(length, 0)));
        start = from + texts[i - 1].size();
    }
    return texts;
}

} // namespace genlesme::wasm

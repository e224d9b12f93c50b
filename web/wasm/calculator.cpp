// What the web page calls of the calculation: the same calc/ code as the window's, compiled to
// WebAssembly. The page's module (web/main.js) holds no rule of its own; each decision the
// window makes through calc/ the page makes through these functions.
//
// The calls are plain C functions over the module's memory, with no binding runtime between
// them and the page (web/calculator.js loads the module and wraps them):
//   - a call's texts come in as UTF-16, written by the page one after another into the area
//     that genlesme_input gives, and each is passed as its length in code units; numbers are
//     passed as themselves (32-bit integers);
//   - a call returns a number, and leaves any texts it gives back in Out (read with
//     genlesme_output / genlesme_output_length) and any further numbers in NumbersOut
//     (genlesme_number), valid until the next call.
// To add a call: write `GENLESME_CALL int genlesme_<name>(...)` below, taking its texts with
// Texts(lengths...) and giving back through its return value, Out and NumbersOut; then give it
// a method in web/calculator.js that calls call('<name>', ...) and reads what it gave back.

#include "exceptions.h"
#include "format_settings.h"
#include "item_completion.h"
#include "key_filters.h"
#include "tank_volume.h"
#include "working_text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <emscripten/emscripten.h>
#include <string>
#include <string_view>
#include <vector>

#define GENLESME_CALL extern "C" EMSCRIPTEN_KEEPALIVE

namespace {

// The texts of the call under way, one after another.
std::u16string In;
// What the last call gave back besides its return value.
std::array<std::u16string, 2> Out;
std::array<std::int32_t, 4> NumbersOut{};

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

// The message as the window's error box shows it: with a full stop appended when the code of
// its last character is above that of ".".
std::u16string ShownMessage(std::u16string message) {
    if (!message.empty() && message.back() > u'.') {
        message.push_back(u'.');
    }
    return message;
}

std::u16string WorkingText(const calc::TankVolumeWorking& working, int radiatorIndex,
                           const calc::TFormatSettings& settings) {
    std::u16string text;
    for (const std::u16string& line : calc::WorkingLines(working, radiatorIndex, settings)) {
        text.append(line).push_back(u'\n');
    }
    return text;
}

} // namespace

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

// "Hesapla": the texts of the three inputs as the fields hold them, the selector's item (-1:
// none) and the decimal separator in force (a code unit). Returns 1 with the result field's
// new text in Out[0], or 0 with the message the error dialog shows there; Out[1] holds the
// working, one line a step ("Hesap adımları"), the steps done before a failure.
GENLESME_CALL std::int32_t genlesme_calculate(std::int32_t capacityLength,
                                              std::int32_t heightLength, std::int32_t storeysLength,
                                              std::int32_t radiatorIndex, std::int32_t separator) {
    const auto [capacity, height, storeys] = Texts(capacityLength, heightLength, storeysLength);
    const calc::TFormatSettings settings{.DecimalSeparator = static_cast<char16_t>(separator)};
    calc::TankVolumeWorking working;
    std::int32_t ok = 0;
    try {
        Out[0] =
            calc::CalculateTankVolume(height, storeys, capacity, radiatorIndex, settings, working);
        ok = 1;
    } catch (const calc::Exception& failure) {
        Out[0] = ShownMessage(failure.Message());
    }
    Out[1] = WorkingText(working, radiatorIndex, settings);
    return ok;
}

// The decimal separator (a code unit) for one given as a code point (the browser language's),
// or the full stop where one UTF-16 code unit cannot hold it.
GENLESME_CALL std::int32_t genlesme_separator_for(std::int32_t codePoint) {
    const bool inRange = codePoint >= 0 && codePoint <= 0x10FFFF;
    const auto point = inRange ? static_cast<char32_t>(codePoint) : char32_t{0};
    return calc::FormatSettingsWithSeparator(point).DecimalSeparator;
}

// Whether a field lets through every code unit of a text typed into it (1) or not (0). `field`
// is the kind of field: 0 decimal (capacity, storey height), 1 integer (storeys), 2 result.
GENLESME_CALL std::int32_t genlesme_accepts_typed(std::int32_t field, std::int32_t typedLength) {
    static constexpr std::array<char16_t (*)(char16_t) noexcept, 3> filters{
        calc::FilterDecimalKey, calc::FilterIntegerKey, calc::FilterResultKey};
    const auto filter = filters.at(std::clamp(field, 0, 2));
    const auto [typed] = Texts(typedLength);
    return std::all_of(typed.cbegin(), typed.cend(),
                       [filter](char16_t unit) { return filter(unit) != u'\0'; })
               ? 1
               : 0;
}

// The item that `text` completes to (`whole` 0: the first item it begins) or names (`whole`
// 1), compared as the window's selector compares; -1 for none. `items` are the selector's
// items, each ended by a line feed (an item is one line).
GENLESME_CALL std::int32_t genlesme_find_item(std::int32_t itemsLength, std::int32_t textLength,
                                              std::int32_t whole) {
    const auto [itemsText, text] = Texts(itemsLength, textLength);
    std::vector<std::u16string> items;
    for (std::size_t start = 0; start < itemsText.size();) {
        const std::size_t end = std::min(itemsText.find(u'\n', start), itemsText.size());
        items.emplace_back(itemsText.substr(start, end - start));
        start = end + 1;
    }
    return whole != 0 ? calc::NamedItem(items, text) : calc::CompletedItem(items, text);
}

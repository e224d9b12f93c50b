// What the web page calls of the calculation: the same calc/ code as the window's, compiled to
// WebAssembly. The page's module (web/main.js) holds no rule of its own; each decision the
// window makes through calc/ the page makes through these functions.

#include "caseless_compare.h"
#include "exceptions.h"
#include "format_settings.h"
#include "key_filters.h"
#include "tank_volume.h"

#include <algorithm>
#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <string>
#include <vector>

namespace {

// What "Hesapla" gives: the result field's new text, or the message the error dialog shows.
// An object rather than a bare text, so that more of the calculation can join it.
struct Outcome {
    bool ok = false;
    std::u16string text;
};

// The message as the window's error box shows it: with a full stop appended when the code of
// its last character is above that of ".".
std::u16string ShownMessage(std::u16string message) {
    if (!message.empty() && message.back() > u'.') {
        message.push_back(u'.');
    }
    return message;
}

// The texts of the three inputs as the fields hold them, the selector's item (-1: none) and
// the decimal separator in force.
Outcome Calculate(const std::u16string& capacity, const std::u16string& height,
                  const std::u16string& storeys, int radiatorIndex,
                  const std::u16string& separator) {
    const calc::TFormatSettings settings{.DecimalSeparator =
                                             separator.size() == 1 ? separator.front() : u'.'};
    try {
        return {.ok = true,
                .text =
                    calc::CalculateTankVolume(height, storeys, capacity, radiatorIndex, settings)};
    } catch (const calc::Exception& failure) {
        return {.ok = false, .text = ShownMessage(failure.Message())};
    }
}

// The decimal separator for one given as a code point (the browser language's), or the full
// stop where one UTF-16 code unit cannot hold it.
std::u16string SeparatorFor(double codePoint) {
    const bool inRange = codePoint >= 0 && codePoint <= 0x10FFFF;
    const auto point = inRange ? static_cast<char32_t>(codePoint) : char32_t{0};
    return {calc::FormatSettingsWithSeparator(point).DecimalSeparator};
}

// Whether a field lets through every code unit of a text typed into it. `field` is the kind of
// field: "decimal" (capacity, storey height), "integer" (storeys) or "result".
bool AcceptsTyped(const std::string& field, const std::u16string& typed) {
    char16_t (*filter)(char16_t) noexcept = calc::FilterResultKey;
    if (field == "decimal") {
        filter = calc::FilterDecimalKey;
    } else if (field == "integer") {
        filter = calc::FilterIntegerKey;
    }
    return std::all_of(typed.cbegin(), typed.cend(),
                       [filter](char16_t unit) { return filter(unit) != u'\0'; });
}

// The first of `items` that `text` begins (`whole` false) or equals (`whole` true), compared
// without regard to case; -1 for none.
int FindItem(const emscripten::val& items, const std::u16string& text, bool whole) {
    const auto list = emscripten::vecFromJSArray<std::u16string>(items);
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (whole ? calc::EqualsIgnoringCase(list[i], text)
                  : calc::StartsWithIgnoringCase(list[i], text)) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

} // namespace

EMSCRIPTEN_BINDINGS(genlesme) {
    emscripten::value_object<Outcome>("Outcome")
        .field("ok", &Outcome::ok)
        .field("text", &Outcome::text);
    emscripten::function("calculate", &Calculate);
    emscripten::function("separatorFor", &SeparatorFor);
    emscripten::function("acceptsTyped", &AcceptsTyped);
    emscripten::function("findItem", &FindItem);
}

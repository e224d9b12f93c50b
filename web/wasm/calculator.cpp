// What the web page calls of the calculation: the same calc/ code as the window's, compiled to
// WebAssembly. The page's module (web/main.js) holds no rule of its own; each decision the
// window makes through calc/ the page makes through these functions.

#include "exceptions.h"
#include "format_settings.h"
#include "item_completion.h"
#include "key_filters.h"
#include "tank_volume.h"
#include "working_text.h"

#include <algorithm>
#include <emscripten/bind.h>
#include <emscripten/val.h>
#include <string>
#include <vector>

namespace {

// What "Hesapla" gives: the result field's new text, or the message the error dialog shows;
// and the working, one line a step ("Hesap adımları"), the steps done before a failure.
struct Outcome {
    bool ok = false;
    std::u16string text;
    std::u16string working;
};

std::u16string WorkingText(const calc::TankVolumeWorking& working, int radiatorIndex,
                           const calc::TFormatSettings& settings) {
    std::u16string text;
    for (const std::u16string& line : calc::WorkingLines(working, radiatorIndex, settings)) {
        text.append(line).push_back(u'\n');
    }
    return text;
}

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
    calc::TankVolumeWorking working;
    Outcome outcome;
    try {
        outcome.text =
            calc::CalculateTankVolume(height, storeys, capacity, radiatorIndex, settings, working);
        outcome.ok = true;
    } catch (const calc::Exception& failure) {
        outcome.text = ShownMessage(failure.Message());
    }
    outcome.working = WorkingText(working, radiatorIndex, settings);
    return outcome;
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

// The item that `text` completes to (`whole` false: the first item it begins) or names
// (`whole` true), compared as the window's selector compares; -1 for none.
int FindItem(const emscripten::val& items, const std::u16string& text, bool whole) {
    const auto list = emscripten::vecFromJSArray<std::u16string>(items);
    return whole ? calc::NamedItem(list, text) : calc::CompletedItem(list, text);
}

} // namespace

EMSCRIPTEN_BINDINGS(genlesme) {
    emscripten::value_object<Outcome>("Outcome")
        .field("ok", &Outcome::ok)
        .field("text", &Outcome::text)
        .field("working", &Outcome::working);
    emscripten::function("calculate", &Calculate);
    emscripten::function("separatorFor", &SeparatorFor);
    emscripten::function("acceptsTyped", &AcceptsTyped);
    emscripten::function("findItem", &FindItem);
}

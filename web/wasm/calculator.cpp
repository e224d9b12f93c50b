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

#include "field_editing.h"
#include "format_settings.h"
#include "key_filters.h"
#include "shown_message.h"
#include "tank_volume.h"
#include "working_text.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <emscripten/emscripten.h>
#include <iterator>
#include <string>
#include <string_view>
#include <vector>

#define GENLESME_CALL extern "C" EMSCRIPTEN_KEEPALIVE

namespace {

// The texts of the call under way, one after another.
std::u16string In;
// What the last call gave back besides its return value.
std::array<std::u16string, 3> Out;
std::array<std::int32_t, 3> NumbersOut{};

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

// The items of the selector, each ended by a line feed (an item is one line).
std::vector<std::u16string> Items(std::u16string_view itemsText) {
    std::vector<std::u16string> items;
    for (std::size_t start = 0; start < itemsText.size();) {
        const std::size_t end = std::min(itemsText.find(u'\n', start), itemsText.size());
        items.emplace_back(itemsText.substr(start, end - start));
        start = end + 1;
    }
    return items;
}

// An ASCII text (a language tag) in UTF-16.
std::u16string ToUtf16(std::string_view ascii) {
    return {ascii.cbegin(), ascii.cend()};
}

using Filter = char16_t (*)(char16_t) noexcept;

// The filter of a kind of field: 0 decimal (capacity, storey height), 1 integer (storeys).
Filter FilterOf(std::int32_t field) {
    static constexpr std::array<Filter, 2> filters{calc::FilterDecimalKey, calc::FilterIntegerKey};
    return filters.at(static_cast<std::size_t>(std::clamp(field, 0, 1)));
}

} // namespace

// The exported calls take each text as its length and each number as itself, all 32-bit
// integers by the module's plain C interface: their order is the page's, named in
// web/calculator.js, and no type can tell them apart.
// NOLINTBEGIN(bugprone-easily-swappable-parameters)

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
// none) and the decimal separator in force (a code unit; 0 or a surrogate falls back as a
// locale's separator does). Returns 1 with the result field's new text in Out[0], or 0 with
// the message the error dialog shows there and its language tag in Out[2]; Out[1] holds the
// working, one line a step ("Hesap adımları"), the steps done before a failure.
GENLESME_CALL std::int32_t genlesme_calculate(std::int32_t capacityLength,
                                              std::int32_t heightLength, std::int32_t storeysLength,
                                              std::int32_t radiatorIndex, std::int32_t separator) {
    const auto [capacity, height, storeys] = Texts(capacityLength, heightLength, storeysLength);
    const calc::TFormatSettings settings =
        calc::FormatSettingsWithSeparator(static_cast<char32_t>(std::clamp(separator, 0, 0xFFFF)));
    calc::TankVolumeWorking working;
    const calc::TankVolumeResult result = calc::CalculateTankVolume(
        {std::u16string(capacity), std::u16string(height), std::u16string(storeys),
         static_cast<calc::RadiatorType>(radiatorIndex)},
        settings, working);
    Out[0] = result.failure ? calc::ShownMessage(result.failure.message) : result.volume;
    Out[2] = ToUtf16(result.failure.language);
    Out[1] = calc::WorkingText(working, settings);
    return result.failure ? 0 : 1;
}

// The separator the page reads and writes numbers with, whatever the browser's language: the
// one its fields let through (a code unit).
GENLESME_CALL std::int32_t genlesme_typed_separator() {
    return calc::TypedDecimalSeparator;
}

// A failure's message as the error dialog shows it, in Out[0].
GENLESME_CALL void genlesme_shown_message(std::int32_t messageLength) {
    const auto [message] = Texts(messageLength);
    Out[0] = calc::ShownMessage(std::u16string(message));
}

// The code units of a typed or composed text that a field lets through, each judged on its own
// as a typed key is, in Out[0]. `field` is the kind of field: 0 decimal (capacity, storey
// height), 1 integer (storeys).
GENLESME_CALL void genlesme_kept_typed(std::int32_t field, std::int32_t typedLength) {
    const Filter filter = FilterOf(field);
    const auto [typed] = Texts(typedLength);
    Out[0].clear();
    std::copy_if(typed.cbegin(), typed.cend(), std::back_inserter(Out[0]),
                 [filter](char16_t unit) { return filter(unit) != u'\0'; });
}

// A single-line field's text after an insertion, `caret` just after it: the inserted text up
// to its first line break (calc::SingleLineText). The text in Out[0]; returns the caret.
GENLESME_CALL std::int32_t genlesme_single_line_text(std::int32_t textLength, std::int32_t caret) {
    const auto [text] = Texts(textLength);
    calc::FieldText kept = calc::SingleLineText(text, caret);
    Out[0] = std::move(kept.text);
    return kept.caret;
}

// What one Backspace (`forward` 0) or Delete (1) removes from a field's text with the given
// selection (calc::DeletedRange): returns its start, its end in NumbersOut[0].
GENLESME_CALL std::int32_t genlesme_deleted_range(std::int32_t textLength, std::int32_t start,
                                                  std::int32_t end, std::int32_t forward) {
    const auto [text] = Texts(textLength);
    const calc::TextRange deleted =
        calc::DeletedRange(text, {.start = start, .end = end}, forward != 0);
    NumbersOut[0] = deleted.end;
    return deleted.start;
}

// The selector after an edit (calc::EditSelector): its items (each ended by a line feed), its
// text, selection and item before, and the edit: `kind` 0 typed `editText` over the
// selection, 1 Backspace, 2 any other change to `editText` with the given selection. Returns 1
// where the typed text was completed; the new text in Out[0], its selection and item in
// NumbersOut[0..2].
GENLESME_CALL std::int32_t genlesme_edit_selector(std::int32_t itemsLength, std::int32_t textLength,
                                                  std::int32_t selectionStart,
                                                  std::int32_t selectionEnd, std::int32_t item,
                                                  std::int32_t kind, std::int32_t editTextLength,
                                                  std::int32_t editStart, std::int32_t editEnd) {
    const auto [itemsText, text, editText] = Texts(itemsLength, textLength, editTextLength);
    using Kind = calc::SelectorEdit::Kind;
    static constexpr std::array<Kind, 3> kinds{Kind::Type, Kind::Backspace, Kind::Change};
    calc::SelectorEdited edited =
        calc::EditSelector(Items(itemsText),
                           {.text = std::u16string(text),
                            .selectionStart = selectionStart,
                            .selectionEnd = selectionEnd,
                            .item = item},
                           {.kind = kinds.at(static_cast<std::size_t>(std::clamp(kind, 0, 2))),
                            .text = editText,
                            .selectionStart = editStart,
                            .selectionEnd = editEnd});
    Out[0] = std::move(edited.state.text);
    NumbersOut[0] = edited.state.selectionStart;
    NumbersOut[1] = edited.state.selectionEnd;
    NumbersOut[2] = edited.state.item;
    return edited.completed ? 1 : 0;
}

// NOLINTEND(bugprone-easily-swappable-parameters)

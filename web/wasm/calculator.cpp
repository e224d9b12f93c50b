// What the web page calls of the calculation: the same calc/ code as the window's, compiled to
// WebAssembly. The page's module (web/main.js) holds no rule of its own; each decision the
// window makes through calc/ the page makes through these functions.
//
// The calls are plain C functions over the module's memory (exchange.h says how texts and
// numbers go in and out; web/calculator.js loads the module and wraps them).
// To add a call: write `GENLESME_CALL int genlesme_<name>(...)` below, taking its texts with
// Texts(lengths...) and giving back through its return value, Out and NumbersOut; then give it
// a method in web/calculator.js that calls call('<name>', ...) and reads what it gave back.

#include "exchange.h"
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
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using genlesme::wasm::NumbersOut;
using genlesme::wasm::Out;
using genlesme::wasm::Texts;

namespace {

// An ASCII text (a language tag) in UTF-16.
std::u16string ToUtf16(std::string_view ascii) {
    return {ascii.cbegin(), ascii.cend()};
}

// The kinds that a call takes go by name, as the page has them (a field's data-keys, an edit of
// web/typing.js), and these tables are their one definition: the page passes the name as it is,
// and a name that is not here is refused (UnknownName) rather than taken for another kind.
template <typename Value, std::size_t Size>
using Names = std::array<std::pair<std::u16string_view, Value>, Size>;

using Filter = char16_t (*)(char16_t) noexcept;
// The kinds of field by the keys they let through.
constexpr Names<Filter, 2> FieldKinds{{
    {u"decimal", calc::FilterPageDecimalKey}, // capacity, storey height
    {u"integer", calc::FilterIntegerKey},     // storeys
}};

using EditKind = calc::SelectorEdit::Kind;
// The kinds of edit in the selector: typed text over the selection, Backspace, and any other
// change, which gives the new text and selection.
constexpr Names<EditKind, 3> EditKinds{{
    {u"type", EditKind::Type},
    {u"backspace", EditKind::Backspace},
    {u"change", EditKind::Change},
}};

// The value named `name` in `table`, or none.
template <typename Value, std::size_t Size>
const Value* Named(const Names<Value, Size>& table, std::u16string_view name) {
    const auto* found = std::find_if(table.cbegin(), table.cend(),
                                     [name](const auto& entry) { return entry.first == name; });
    return found == table.cend() ? nullptr : &found->second;
}

// The selector's items, once the page has given them.
std::optional<std::vector<std::u16string>> SelectorItems;

} // namespace

// The exported calls take each text as its length and each number as itself, all 32-bit
// integers by the module's plain C interface: their order is the page's, named in
// web/calculator.js, and no type can tell them apart.
// NOLINTBEGIN(bugprone-easily-swappable-parameters)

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
    Out[1] = calc::WorkingText(working, static_cast<calc::RadiatorType>(radiatorIndex), settings);
    return result.failure ? 0 : 1;
}

// The separator the page reads and writes numbers with, whatever the browser's language: the
// one its fields let through (a code unit).
GENLESME_CALL std::int32_t genlesme_typed_separator() {
    return calc::TypedDecimalSeparator;
}

// The code units of a typed or composed text that a field lets through, each judged on its own
// as a typed key is and written as the field takes it, in Out[0]; returns 0. `field` is the
// name of the field's kind (FieldKinds, refused where it is not there).
GENLESME_CALL std::int32_t genlesme_kept_typed(std::int32_t fieldLength, std::int32_t typedLength) {
    const auto [field, typed] = Texts(fieldLength, typedLength);
    const Filter* filter = Named(FieldKinds, field);
    if (filter == nullptr) {
        return genlesme::wasm::UnknownName;
    }
    Out[0].clear();
    for (const char16_t unit : typed) {
        if (const char16_t taken = (*filter)(unit); taken != u'\0') {
            Out[0] += taken;
        }
    }
    return 0;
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

// Gives the selector's items, each ended by a line feed (an item is one line), for every
// genlesme_edit_selector after it.
GENLESME_CALL void genlesme_set_selector_items(std::int32_t itemsLength) {
    const auto [itemsText] = Texts(itemsLength);
    SelectorItems.emplace();
    for (std::size_t start = 0; start < itemsText.size();) {
        const std::size_t end = std::min(itemsText.find(u'\n', start), itemsText.size());
        SelectorItems->emplace_back(itemsText.substr(start, end - start));
        start = end + 1;
    }
}

// The selector after an edit (calc::EditSelector) among the items given before: its text,
// selection and item before, and the edit, `kind` the name of its kind (EditKinds) with its
// text and, for a change, its selection. Returns 1 where the typed text was completed, else 0;
// the new text in Out[0], its selection and item in NumbersOut[0..2]. Refused (NotReady) where
// the items have not been given.
GENLESME_CALL std::int32_t
genlesme_edit_selector(std::int32_t textLength, std::int32_t selectionStart,
                       std::int32_t selectionEnd, std::int32_t item, std::int32_t kindLength,
                       std::int32_t editTextLength, std::int32_t editStart, std::int32_t editEnd) {
    const auto [text, kindName, editText] = Texts(textLength, kindLength, editTextLength);
    const EditKind* kind = Named(EditKinds, kindName);
    if (kind == nullptr) {
        return genlesme::wasm::UnknownName;
    }
    if (!SelectorItems) {
        return genlesme::wasm::NotReady;
    }
    calc::SelectorEdited edited = calc::EditSelector(
        *SelectorItems,
        {.text = std::u16string(text),
         .selectionStart = selectionStart,
         .selectionEnd = selectionEnd,
         .item = item},
        {.kind = *kind, .text = editText, .selectionStart = editStart, .selectionEnd = editEnd});
    Out[0] = std::move(edited.state.text);
    NumbersOut[0] = edited.state.selectionStart;
    NumbersOut[1] = edited.state.selectionEnd;
    NumbersOut[2] = edited.state.item;
    return edited.completed ? 1 : 0;
}

// NOLINTEND(bugprone-easily-swappable-parameters)

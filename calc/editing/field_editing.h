#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace calc {

// How the single-line fields and the radiator selector take an edit, decided once for the window
// and the web page: each function gives a field's state after an edit from its state before.
// Positions count UTF-16 code units; a selection is [start, end), a caret the empty range at it.

// A field's text with its caret.
struct FieldText {
    std::u16string text;
    int caret = 0;
};

// A single-line field after an insertion (`text` whole, `caret` just after the inserted text):
// the inserted text is cut at its first CR or LF, which a paste may bring (a copied spreadsheet
// cell ends with one); what followed the caret stays, and the caret stands at the cut.
[[nodiscard]] FieldText SingleLineText(std::u16string_view text, int caret);

// A range of a field's text, [start, end).
struct TextRange {
    int start = 0;
    int end = 0;
};

// What Backspace (`forward` false) or Delete (`forward` true) removes: the selection (either way
// round, clamped into the text), or else the character before or after the caret, both halves
// of a surrogate pair; nothing at the start (Backspace) or the end (Delete).
[[nodiscard]] TextRange DeletedRange(std::u16string_view text, TextRange selection, bool forward);

// The radiator selector's text, its selected part and its item (-1: none).
struct SelectorState {
    std::u16string text;
    int selectionStart = 0;
    int selectionEnd = 0;
    int item = -1;
};

// What the user did to the selector's text.
struct SelectorEdit {
    enum class Kind {
        Type,      // typed `text` (a key's characters, or a composed word once composed)
        Backspace, // Backspace, without Ctrl, Alt or Meta
        Change,    // any other change (Delete, paste, cut, undo): `text` and the selection are
                   // the field's new ones
    };
    Kind kind = Kind::Type;
    std::u16string_view text{};
    int selectionStart = 0;
    int selectionEnd = 0;
};

struct SelectorEdited {
    SelectorState state;
    // Whether the typed text was completed to an item: the front end then writes `state`
    // instead of typing the text (which would give `state` otherwise).
    bool completed = false;
};

// The selector's completion, as Windows users know it:
// - Typed text that, replacing the selection, makes the text begin an item (as CompletedItem
//   compares) selects the first such item: the typed characters stay as typed and the rest of
//   the item follows, selected, for the next character to replace. Otherwise it is typed, and
//   names no item.
// - Backspace deletes as DeletedRange does and leaves no item selected, even where the rest
//   begins or names one. On an empty text it does nothing.
// - Any other change selects the item that the whole new text names (NamedItem), or none.
// The text the user sees is never cleared for want of an item.
[[nodiscard]] SelectorEdited EditSelector(const std::vector<std::u16string>& items,
                                          const SelectorState& before, const SelectorEdit& edit);

} // namespace calc

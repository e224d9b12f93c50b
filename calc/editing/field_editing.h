#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace calc {

// How the single-line fields and the radiator selector take an edit, for the window and the
// web page alike: each function gives the field's state after an edit from its state before,
// so that both front ends apply the same decision and only carry it out in their own toolkit.
// Positions count UTF-16 code units; a selection is the range [start, end), a caret the empty
// range at it.

// A field's text with its caret.
struct FieldText {
    std::u16string text;
    int caret = 0;
};

// A single-line field after an insertion that may have brought line breaks in: `text` is the
// field's whole text with the insertion made, `caret` just after the inserted text. Typing
// cannot bring a break in (the filters discard Enter), so a break came with a pasted or dropped
// text: that text is kept up to its first break (CR or LF; a copied spreadsheet cell ends with
// one), whatever followed the caret stays, and the caret stands at the cut. A text without a
// break is kept as it is.
[[nodiscard]] FieldText SingleLineText(std::u16string_view text, int caret);

// A range of a field's text, [start, end).
struct TextRange {
    int start = 0;
    int end = 0;
};

// What one Backspace (`forward` false) or Delete (`forward` true) removes from a field's text
// with `selection` (given either way round; out-of-range positions are clamped into the text):
// the selected part, or else the character before or after the caret, both halves of a
// surrogate pair where it is one. At the start (Backspace) or the end (Delete) it is empty.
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
    // Whether the typed text was completed to an item: the front end writes the new state
    // instead of typing the text. Otherwise it types (or has typed) the text as an edit does,
    // which gives `state` as well.
    bool completed = false;
};

// The selector's completion, as Windows users know it:
// - Typed text that makes the text (the typed text taking the place of the selected part) the
//   beginning of an item, compared as CompletedItem compares, selects the first such item:
//   the typed characters stay as typed and the rest of the item follows, selected, so that the
//   next character replaces it. Typed text that begins no item is typed, and names no item.
// - Backspace removes the selected part, or else the character before the caret (both halves
//   of a surrogate pair), and leaves no item selected, even where the rest still begins or
//   names an item. On an empty text it does nothing.
// - Any other change selects the item that the whole new text names (NamedItem), or none.
// The text the user sees is never cleared for want of an item.
[[nodiscard]] SelectorEdited EditSelector(const std::vector<std::u16string>& items,
                                          const SelectorState& before, const SelectorEdit& edit);

} // namespace calc

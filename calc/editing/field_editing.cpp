/*
 * Works out a field's text and selection after an edit, leaving the caller's state untouched.
 * EditSelector hands typing to Typed, which may complete an item, and deletion to Backspace, which
 * takes its range from DeletedRange; any other change is taken over as given and only matched
 * against the items. SingleLineText stands apart and cuts at line breaks. Positions from the
 * caller pass through Clamped before they index a text.
 */
#include "field_editing.h"

#include "item_completion.h"
#include "utf.h"

#include <algorithm>

namespace calc {

namespace {

bool IsLineBreak(char16_t unit) {
    return unit == u'\n' || unit == u'\r';
}

// Gives text.size() when there is no break, a value that substr also accepts as a length.
std::size_t FirstLineBreak(std::u16string_view text) {
    return static_cast<std::size_t>(std::find_if(text.cbegin(), text.cend(), IsLineBreak) -
                                    text.cbegin());
}

// A position clamped into [0, size], so that a front end's stale position cannot reach out
// of the text.
std::size_t Clamped(int position, std::size_t size) {
    return position <= 0 ? 0 : std::min(static_cast<std::size_t>(position), size);
}

struct Range {
    std::size_t start;
    std::size_t end;
};

// A selection within a text of `size` code units, given either way round.
Range Selection(int start, int end, std::size_t size) {
    const std::size_t a = Clamped(start, size);
    const std::size_t b = Clamped(end, size);
    return {.start = std::min(a, b), .end = std::max(a, b)};
}

SelectorEdited Typed(const std::vector<std::u16string>& items, const SelectorState& before,
                     std::u16string_view typed) {
    const auto [start, end] =
        Selection(before.selectionStart, before.selectionEnd, before.text.size());
    std::u16string text = before.text;
    text.replace(start, end - start, typed);
    const int caret = static_cast<int>(start + typed.size());
    // The whole new text is matched, not just the part before the caret, so typing in the middle
    // can complete too; the selection then starts at the end of the text, not at the caret.
    const int completed = CompletedItem(items, text);
    if (completed < 0) {
        // No item begins with this text, so none can equal it and NamedItem gives -1.
        return {.state = {.text = text,
                          .selectionStart = caret,
                          .selectionEnd = caret,
                          .item = NamedItem(items, text)},
                .completed = false};
    }
    const std::u16string& item = items[static_cast<std::size_t>(completed)];
    const int length = static_cast<int>(item.size());
    // The item matches the text letter for letter, so it is at least as long.
    const int kept = static_cast<int>(text.size());
    // Adds the item from the first untyped letter on: "dö" against "Döküm" becomes "döküm" with
    // [2, 5) selected. A text already as long as the item gains nothing and gets an empty
    // selection at its end.
    text.append(item, text.size());
    return {.state = {.text = std::move(text),
                      .selectionStart = kept,
                      .selectionEnd = length,
                      .item = completed},
            .completed = true};
}

SelectorEdited Backspace(const SelectorState& before) {
    // Returning early keeps the item as it was; the path below would set it to -1.
    if (before.text.empty()) {
        return {.state = before, .completed = false};
    }
    // The range comes back ordered and within the text, so the casts below cannot meet a negative
    // number.
    const auto [caret, end] = DeletedRange(
        before.text, {.start = before.selectionStart, .end = before.selectionEnd}, false);
    std::u16string text = before.text;
    text.erase(static_cast<std::size_t>(caret), static_cast<std::size_t>(end - caret));
    return {.state = {.text = std::move(text),
                      .selectionStart = caret,
                      .selectionEnd = caret,
                      .item = -1},
            .completed = false};
}

} // namespace

TextRange DeletedRange(std::u16string_view text, TextRange selection, bool forward) {
    auto [start, end] = Selection(selection.start, selection.end, text.size());
    if (start == end) {
        if (forward && end < text.size()) {
            end += IsSurrogatePairAt(text, end) ? 2 : 1;
        } else if (!forward && start > 0) {
            // Positions are unsigned, so start >= 2 must be tested first or start - 2 would wrap
            // round.
            start -= (start >= 2 && IsSurrogatePairAt(text, start - 2)) ? 2 : 1;
        }
    }
    return {.start = static_cast<int>(start), .end = static_cast<int>(end)};
}

FieldText SingleLineText(std::u16string_view text, int caret) {
    const std::size_t lineBreak = FirstLineBreak(text);
    if (lineBreak == text.size()) {
        return {.text = std::u16string(text),
                .caret = static_cast<int>(Clamped(caret, text.size()))};
    }
    std::u16string kept(text.substr(0, lineBreak));
    // Starting at the later of caret and break keeps text before the break from being added twice.
    // "ab\ncdef" with caret 5 keeps "ab", adds "ef" and puts the caret at 2.
    const std::u16string_view after = text.substr(std::max(Clamped(caret, text.size()), lineBreak));
    // The remainder is cut at its own first break as well, so the result never holds one.
    kept.append(after.substr(0, FirstLineBreak(after)));
    return {.text = std::move(kept), .caret = static_cast<int>(lineBreak)};
}

SelectorEdited EditSelector(const std::vector<std::u16string>& items, const SelectorState& before,
                            const SelectorEdit& edit) {
    switch (edit.kind) {
    case SelectorEdit::Kind::Type:
        return Typed(items, before, edit.text);
    case SelectorEdit::Kind::Backspace:
        return Backspace(before);
    case SelectorEdit::Kind::Change:
        break;
    }
    // The state before plays no part here; the selection is clamped to the new text.
    const auto [start, end] = Selection(edit.selectionStart, edit.selectionEnd, edit.text.size());
    return {.state = {.text = std::u16string(edit.text),
                      .selectionStart = static_cast<int>(start),
                      .selectionEnd = static_cast<int>(end),
                      .item = NamedItem(items, edit.text)},
            .completed = false};
}

} // namespace calc

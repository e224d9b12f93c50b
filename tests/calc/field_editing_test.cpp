/*
 * Checks the text logic behind edit fields as plain functions, without any window: cutting
 * inserted text to one line, finding what one Backspace or Delete removes, and completing a
 * selector's text from a list of items. Each test runs a table of cases and labels failures with
 * the case's name. Positions count UTF-16 code units, so a surrogate pair takes two, and positions
 * outside the text are expected to be clamped to its ends. EditSelector takes the state before an
 * edit and returns the state after it, with a flag that tells whether the text was completed.
 */
#include "field_editing.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace {

using calc::EditSelector;
using calc::SelectorEdit;
using calc::SelectorState;
using Kind = SelectorEdit::Kind;

// The expected item numbers are positions in this list, so its order matters. The names differ in
// their first letter, so one typed letter is enough to pick an item; they are 14 and 22 code units
// long, which are the selection ends used below.
const std::vector<std::u16string> kRadiators = {u"Panel Radyatör", u"Döküm Dilimli Radyatör"};

// A pasted or dropped text keeps its first line; what stood after the caret stays.
TEST(SingleLineText, KeepsTheInsertedTextUpToItsFirstLineBreak) {
    // The caret marks the end of the inserted text. The parts before and after it are each cut at
    // their own first break and then joined, and the new caret stands at the join.
    struct Case {
        const char* name;
        std::u16string text;
        int caret;
        std::u16string kept;
        int keptCaret;
    };
    // Where a literal is split, the pieces show the parts. In "into the middle" the caret 6
    // follows 1 and 23\n45: the front is cut to 123, the 6 behind it stays, and the caret moves to
    // 3.
    const Case cases[] = {
        {"no break", u"12,5", 4, u"12,5", 4},
        {"spreadsheet cell", u"2,75\r\n", 6, u"2,75", 4},
        {"several lines", u"2,75\r\n3,5\n", 10, u"2,75", 4},
        {"lone CR", u"7\r8", 3, u"7", 1},
        {"into the middle",
         u"1"
         u"23\n45"
         u"6",
         6, u"1236", 3},
        {"break first", u"\nabc", 4, u"", 0},
        {"text after the caret with a break of its own",
         u"9\nx"
         u"1\n2",
         3, u"91", 1},
        {"caret out of range", u"ab\ncd", 99, u"ab", 2},
        {"negative caret, no break", u"ab", -1, u"ab", 0},
        {"empty", u"", 0, u"", 0},
    };
    for (const Case& c : cases) {
        const calc::FieldText kept = calc::SingleLineText(c.text, c.caret);
        EXPECT_EQ(kept.text, c.kept) << c.name;
        EXPECT_EQ(kept.caret, c.keptCaret) << c.name;
    }
}

// One Backspace or Delete: the selection, or one character beside the caret, a surrogate pair
// whole; nothing past either end of the text.
TEST(DeletedRange, TakesTheSelectionOrOneCharacter) {
    // An empty range, with start equal to end, means that there is nothing to delete; a selection
    // is returned in ascending order whichever way it was given.
    struct Case {
        const char* name;
        std::u16string text;
        calc::TextRange selection;
        bool forward;
        calc::TextRange deleted;
    };
    // Four code units: a at 0, the pair at 1 and 2, b at 3.
    const std::u16string pair = u"a\U0001D7D5b"; // a, a surrogate pair, b
    // Two units go together only when they form a whole pair on the side being deleted. From
    // between the halves, Backspace sees a high surrogate alone and takes that one unit.
    // Out-of-range positions are clamped first: {7, 9} in a text of two becomes {2, 2}, from which
    // Backspace takes {1, 2}.
    const Case cases[] = {
        {"Backspace", u"1234", {4, 4}, false, {3, 4}},
        {"Delete", u"1234", {0, 0}, true, {0, 1}},
        {"Backspace at the start", u"1234", {0, 0}, false, {0, 0}},
        {"Delete at the end", u"1234", {4, 4}, true, {4, 4}},
        {"empty text", u"", {0, 0}, false, {0, 0}},
        {"selection, either key", u"1234", {1, 3}, false, {1, 3}},
        {"selection given backwards", u"1234", {3, 1}, true, {1, 3}},
        {"Backspace after a surrogate pair", pair, {3, 3}, false, {1, 3}},
        {"Delete before a surrogate pair", pair, {1, 1}, true, {1, 3}},
        {"Backspace after a lone low surrogate", u"a\xDFD5", {2, 2}, false, {1, 2}},
        {"Delete before a lone high surrogate", u"a\xD835", {1, 1}, true, {1, 2}},
        {"Backspace between the halves", pair, {2, 2}, false, {1, 2}},
        {"positions out of range", u"12", {7, 9}, false, {1, 2}},
        {"negative positions", u"12", {-3, -1}, true, {0, 1}},
    };
    for (const Case& c : cases) {
        const calc::TextRange deleted = calc::DeletedRange(c.text, c.selection, c.forward);
        EXPECT_EQ(deleted.start, c.deleted.start) << c.name;
        EXPECT_EQ(deleted.end, c.deleted.end) << c.name;
    }
}

// A state lists the text, the two ends of the selection and the item it names, or -1 for none.
// Type brings only the inserted text, Backspace brings nothing, and Change brings the whole new
// text with its selection.
struct EditCase {
    const char* name;
    SelectorState before;
    SelectorEdit edit;
    SelectorState after;
    bool completed;
};

// Typed text first replaces the selection. If the result begins an item, ignoring case, the typed
// letters stay as they are, the rest of the item's name is appended and selected, and the edit
// counts as completed, even when nothing was left to append. So d over the whole text gives d plus
// öküm Dilimli Radyatör, selected from 1 to 22. Backspace and Change never complete: the first
// always clears the item, while the second looks for a name equal to the whole text.
TEST(EditSelector, CompletesBackspacesAndFollowsTheText) {
    const std::u16string cast = u"Döküm Dilimli Radyatör";
    // The second case starts from the state the first one ends in, as in continuous typing: the
    // selected rest must give way to the next letter. In the last case the selection 5 to 1 is
    // clamped and ordered to 1 to 2, so d replaces only the b.
    const EditCase cases[] = {
        // Typing over the whole text completes and selects the rest.
        {"first letter",
         {u"Panel Radyatör", 0, 14, 0},
         {Kind::Type, u"d"},
         {u"döküm Dilimli Radyatör", 1, 22, 1},
         true},
        {"next letter replaces the rest",
         {u"döküm Dilimli Radyatör", 1, 22, 1},
         {Kind::Type, u"Ö"},
         {u"dÖküm Dilimli Radyatör", 2, 22, 1},
         true},
        // A composed word arrives whole; the four i's are one letter.
        {"composed word",
         {u"Panel Radyatör", 0, 14, 0},
         {Kind::Type, u"dök"},
         {u"döküm Dilimli Radyatör", 3, 22, 1},
         true},
        {"capitals with the dotted I",
         {u"", 0, 0, -1},
         {Kind::Type, u"DÖKÜM Dİ"},
         {u"DÖKÜM Dİlimli Radyatör", 8, 22, 1},
         true},
        {"the whole name typed",
         {u"", 0, 0, -1},
         {Kind::Type, u"panel radyatör"},
         {u"panel radyatör", 14, 14, 0},
         true},
        {"typed at the caret",
         {u"Döküm", 5, 5, -1},
         {Kind::Type, u" d"},
         {u"Döküm dilimli Radyatör", 7, 22, 1},
         true},
        // Text that begins no item is typed as it is and names none.
        {"no item begins so",
         {u"Panel Radyatör", 0, 14, 0},
         {Kind::Type, u"x"},
         {u"x", 1, 1, -1},
         false},
        {"dotless letters are other letters",
         {u"", 0, 0, -1},
         {Kind::Type, u"DOKUM"},
         {u"DOKUM", 5, 5, -1},
         false},
        {"typed into the middle",
         {u"Panel Radyatör", 5, 5, 0},
         {Kind::Type, u"x"},
         {u"Panelx Radyatör", 6, 6, -1},
         false},
        // Backspace leaves no item, even where the rest begins or names one.
        {"Backspace over the completed rest",
         {u"döküm Dilimli Radyatör", 1, 22, 1},
         {Kind::Backspace},
         {u"d", 1, 1, -1},
         false},
        {"Backspace at the end of a name",
         {u"Panel Radyatörx", 15, 15, -1},
         {Kind::Backspace},
         {u"Panel Radyatör", 14, 14, -1},
         false},
        {"Backspace takes a surrogate pair",
         {u"a\U0001D7D5", 3, 3, -1},
         {Kind::Backspace},
         {u"a", 1, 1, -1},
         false},
        {"Backspace at the start",
         {u"Panel Radyatör", 0, 0, 0},
         {Kind::Backspace},
         {u"Panel Radyatör", 0, 0, -1},
         false},
        {"Backspace on nothing", {u"", 0, 0, -1}, {Kind::Backspace}, {u"", 0, 0, -1}, false},
        // Any other change names an item by the whole text, or none.
        {"pasted name",
         {u"x", 1, 1, -1},
         {Kind::Change, u"PANEL RADYATÖR", 14, 14},
         {u"PANEL RADYATÖR", 14, 14, 0},
         false},
        {"Delete leaves a beginning",
         {u"Panel Radyatör", 13, 13, 0},
         {Kind::Change, u"Panel Radyatö", 13, 13},
         {u"Panel Radyatö", 13, 13, -1},
         false},
        {"cut everything",
         {u"Panel Radyatör", 0, 14, 0},
         {Kind::Change, u"", 0, 0},
         {u"", 0, 0, -1},
         false},
        {"positions out of range",
         {u"ab", 9, 9, -1},
         {Kind::Change, u"ab", 7, 9},
         {u"ab", 2, 2, -1},
         false},
        {"selection given backwards and beyond the text",
         {u"ab", 5, 1, -1},
         {Kind::Type, u"d"},
         {u"ad", 2, 2, -1},
         false},
    };
    for (const EditCase& c : cases) {
        const calc::SelectorEdited edited = EditSelector(kRadiators, c.before, c.edit);
        EXPECT_EQ(edited.state.text, c.after.text) << c.name;
        EXPECT_EQ(edited.state.selectionStart, c.after.selectionStart) << c.name;
        EXPECT_EQ(edited.state.selectionEnd, c.after.selectionEnd) << c.name;
        EXPECT_EQ(edited.state.item, c.after.item) << c.name;
        EXPECT_EQ(edited.completed, c.completed) << c.name;
    }
}

} // namespace

#include "key_filters.h"

#include <gtest/gtest.h>
#include <string>

namespace {

using calc::DeliverKey;
using calc::KeyStroke;
using Kind = KeyStroke::Kind;

struct StrokeCase {
    const char* name;
    KeyStroke stroke;
    bool dropped;
    std::u16string characters;
};

// What a key press hands to a field's filter: the characters Windows would type, nothing for
// the keys that move or delete (they reach the field unfiltered), and no key press at all
// while Alt is held without Ctrl.
TEST(KeyStrokes, DeliverWhatAWindowsEditReceives) {
    const StrokeCase cases[] = {
        {"digit", {.kind = Kind::Other, .text = u"7"}, false, u"7"},
        {"letter", {.kind = Kind::Other, .letter = u'E', .text = u"e"}, false, u"e"},
        {"surrogate pair", {.text = u"\U0001D7D5"}, false, u"\U0001D7D5"},
        {"Backspace", {.kind = Kind::Backspace, .text = u"\b"}, false, u"\u0008"},
        {"Backspace without text", {.kind = Kind::Backspace}, false, u"\u0008"},
        {"Enter", {.kind = Kind::Enter, .text = u"\r"}, false, u"\u000D"},
        {"Escape", {.kind = Kind::Escape}, false, u"\u001B"},
        {"Ctrl+C", {.letter = u'C', .control = true, .text = u"\u0003"}, false, u"\u0003"},
        {"Ctrl+V without text", {.letter = u'V', .control = true}, false, u"\u0016"},
        {"Ctrl+Shift+Z", {.letter = u'Z', .control = true, .text = u"Z"}, false, u"\u001A"},
        {"Ctrl+A", {.letter = u'A', .control = true}, false, u"\u0001"},
        {"Ctrl with a digit", {.control = true, .text = u"7"}, false, u"7"},
        {"Delete", {.kind = Kind::Navigation, .text = u"\u007F"}, false, u""},
        {"Tab", {.kind = Kind::Navigation, .text = u"\t"}, false, u""},
        {"Shift+Insert", {.kind = Kind::Navigation}, false, u""},
        {"Alt+Left", {.kind = Kind::Navigation, .alt = true}, false, u""},
        {"function key", {.kind = Kind::Other}, false, u""},
        {"Alt with a digit", {.alt = true, .text = u"7"}, true, u""},
        {"Alt with a letter", {.letter = u'X', .alt = true, .text = u"x"}, true, u""},
        {"Alt+Backspace", {.kind = Kind::Backspace, .alt = true}, true, u""},
        {"Alt+Enter", {.kind = Kind::Enter, .alt = true, .text = u"\r"}, true, u""},
        {"Alt with a function key", {.alt = true}, true, u""},
        // Windows reports AltGr as Ctrl+Alt: its characters arrive as typed.
        {"AltGr, Windows", {.control = true, .alt = true, .text = u","}, false, u","},
        {"AltGr with a letter key",
         {.letter = u'Q', .control = true, .alt = true, .text = u"@", .keyCharacter = u'Q'},
         false,
         u"@"},
        {"AltGr with a digit key",
         {.control = true, .alt = true, .text = u"\u00A3", .keyCharacter = u'2'},
         false,
         u"\u00A3"},
        // A chord the layout maps nothing to under AltGr: Windows delivers no character, and
        // the toolkit's text, made up from the key's own character, is not typed.
        {"Ctrl+Alt with a digit, no character",
         {.control = true, .alt = true, .text = u"2", .keyCharacter = u'2'},
         true,
         u""},
        {"Ctrl+Alt with a letter, no character",
         {.letter = u'E', .control = true, .alt = true, .text = u"E", .keyCharacter = u'E'},
         true,
         u""},
        {"Ctrl+Alt with a comma, no character",
         {.control = true, .alt = true, .text = u",", .keyCharacter = u','},
         true,
         u""},
        // Without Alt, or where the toolkit makes no text up, the text is the platform's.
        {"Ctrl with a digit, key character known",
         {.control = true, .text = u"7", .keyCharacter = u'7'},
         false,
         u"7"},
        {"plain digit, key character known", {.text = u"7", .keyCharacter = u'7'}, false, u"7"},
        {"Meta with a digit", {.meta = true, .text = u"7"}, false, u"7"},
    };
    for (const StrokeCase& c : cases) {
        const calc::KeyDelivery delivery = DeliverKey(c.stroke);
        EXPECT_EQ(delivery.dropped, c.dropped) << c.name;
        EXPECT_EQ(delivery.characters, c.characters) << c.name;
    }
}

} // namespace

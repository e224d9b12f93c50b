#pragma once

#include <string>
#include <string_view>

namespace calc {

// What each input field lets through of the characters typed into it. A filter compares code
// units exactly (no locale, no other digit sets, each surrogate half judged alone), and discards
// control characters (Backspace, Enter, Escape, Ctrl+C/V/X/Z as U+0003/16/18/1A) like any other.

// The one decimal separator the fields let through. The window reads and writes numbers with
// the locale's separator all the same (where that is the full stop, a fraction can only be
// pasted); the page uses this comma whatever the browser's language, so that what can be typed
// is what is read, and the results read as a Turkish engineer writes them.
inline constexpr char16_t TypedDecimalSeparator = u',';

// A field's key rule: gives back the character the field takes the key as, or 0 to discard it.
using KeyFilter = char16_t (*)(char16_t key) noexcept;

// Boiler capacity and storey height: the digits 0-9 and the comma.
[[nodiscard]] constexpr char16_t FilterDecimalKey(char16_t key) noexcept {
    return (key >= u'0' && key <= u'9') || key == TypedDecimalSeparator ? key : u'\0';
}

// The web page's capacity and storey height: as the window's, with a full stop taken as the
// comma, as a phone shows only its region's decimal key (the full stop in English, for one).
[[nodiscard]] constexpr char16_t FilterPageDecimalKey(char16_t key) noexcept {
    return key == u'.' ? TypedDecimalSeparator : FilterDecimalKey(key);
}

// Number of storeys: the digits 0-9 only.
[[nodiscard]] constexpr char16_t FilterIntegerKey(char16_t key) noexcept {
    return key >= u'0' && key <= u'9' ? key : u'\0';
}

// The result field: nothing can be typed into it.
[[nodiscard]] constexpr char16_t FilterResultKey(char16_t /*key*/) noexcept {
    return u'\0';
}

// A key press as a field sees it, whatever the window toolkit: what kind of key it is, the
// modifiers held, and the text the platform attaches to it.
struct KeyStroke {
    enum class Kind {
        Other, // a character key, a function key or a modifier alone
        Backspace,
        Enter, // Return or the keypad's Enter
        Escape,
        Navigation, // Tab, the arrows, Home, End, Page Up and Down, Insert, Delete
    };
    Kind kind = Kind::Other;
    char16_t letter = 0; // u'A' to u'Z' for a letter key, else 0
    bool control = false;
    bool alt = false;
    bool meta = false;
    std::u16string_view text{};
    // The character the toolkit makes the text up from when the platform delivers none, or 0.
    // Qt on Windows does so with the key's unmodified character ("2", "E"), which a Windows edit
    // would not type.
    char16_t keyCharacter = 0;
};

// What a key press delivers to a field, the way a Windows edit control receives it.
struct KeyDelivery {
    // The key press never reaches the field: Alt with a key (without Ctrl; Ctrl+Alt is AltGr)
    // is a menu key, and a Ctrl+Alt chord the layout maps no character to under AltGr comes
    // without one (its text is the toolkit's own, see `KeyStroke::keyCharacter`).
    bool dropped = false;
    // The characters it types, each to be judged by the field's filter: Backspace U+0008,
    // Enter U+000D, Escape U+001B, Ctrl with a letter the letter's control character (Ctrl+C
    // U+0003, Ctrl+V U+0016, Ctrl+X U+0018, Ctrl+Z U+001A, ...), any other key its text.
    // Empty for keys that go to the field unfiltered: the navigation keys with any modifier
    // (Delete deletes, Shift+Insert pastes, Ctrl+Insert copies), function keys, modifiers alone.
    std::u16string characters;
};

[[nodiscard]] KeyDelivery DeliverKey(const KeyStroke& stroke);

} // namespace calc

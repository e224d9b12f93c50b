#pragma once

#include <string>

class QKeyEvent;

// The characters a key press types into a text field, as UTF-16 code units, the way a Windows
// edit control receives them: Backspace as U+0008, Enter as U+000D, Escape as U+001B, Ctrl with
// a letter as the control character of that letter (Ctrl+C U+0003, Ctrl+V U+0016, Ctrl+X U+0018,
// Ctrl+Z U+001A, ...), any other key as the text it produces (several units for a surrogate pair
// or a composed sequence). Empty for keys that type nothing: Tab, the arrows, Home, End, Page Up
// and Down, Insert and Delete with any modifier (so Shift+Insert pastes and Ctrl+Insert copies),
// function keys and modifiers alone.
[[nodiscard]] std::u16string TypedCharacters(const QKeyEvent& event);

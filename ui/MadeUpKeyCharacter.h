#pragma once

class QKeyEvent;

// The character Qt makes a key press's text up from when the platform delivers none with it,
// or 0 where Qt makes no text up. On Windows it is the key's own unmodified character, as the
// keyboard layout maps it ("2" for the key 2, "E" for the key E): a Ctrl+Alt chord that the
// layout maps nothing to under AltGr carries that text although Windows typed nothing.
[[nodiscard]] char16_t MadeUpKeyCharacter(const QKeyEvent& event);

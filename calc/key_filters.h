#pragma once

namespace calc {

// What each input field lets through of the characters typed into it. A filter returns the
// character unchanged to let it through, or U+0000 to discard it. The tests compare code units
// exactly: no locale, no other digit sets, and each half of a surrogate pair is judged (and
// discarded) on its own. Control characters (Backspace U+0008, Enter U+000D, Escape U+001B and
// the edit shortcuts Ctrl+C/V/X/Z as U+0003/U+0016/U+0018/U+001A) are discarded like any other.

// Boiler capacity and storey height: the digits 0-9 and the comma.
[[nodiscard]] constexpr char16_t FilterDecimalKey(char16_t key) noexcept {
    return (key >= u'0' && key <= u'9') || key == u',' ? key : u'\0';
}

// Number of storeys: the digits 0-9 only.
[[nodiscard]] constexpr char16_t FilterIntegerKey(char16_t key) noexcept {
    return key >= u'0' && key <= u'9' ? key : u'\0';
}

// The result field: nothing can be typed into it.
[[nodiscard]] constexpr char16_t FilterResultKey(char16_t /*key*/) noexcept {
    return u'\0';
}

} // namespace calc

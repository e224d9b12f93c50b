#pragma once

#include <string_view>

namespace calc {

// Texts compared without regard to case, as the radiator selector's completion compares what
// is typed with its items: unit by unit after folding each UTF-16 code unit with FoldCase.
// Turkish has two i's, dotted (i, İ) and dotless (ı, I); a user may type either on any
// keyboard, so all four fold alike.

// The code unit in its compared form: the capital letters of Basic Latin, Latin-1 and Latin
// Extended-A (Ç, Ğ, Ö, Ş, Ü, ...) as their small letters, İ, I and ı as i, and every other
// code unit unchanged.
[[nodiscard]] char16_t FoldCase(char16_t unit) noexcept;

// Whether `text` equals `other`, compared without regard to case.
[[nodiscard]] bool EqualsIgnoringCase(std::u16string_view text, std::u16string_view other) noexcept;

// Whether `text` begins with `prefix`, compared without regard to case.
[[nodiscard]] bool StartsWithIgnoringCase(std::u16string_view text,
                                          std::u16string_view prefix) noexcept;

} // namespace calc

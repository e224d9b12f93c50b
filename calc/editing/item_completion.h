#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace calc {

// The radiator selector's matching of typed text against its items, for both front ends.
// Letters ignore case, so that neither a Turkish nor an English keyboard fails: i, İ, ı and I
// are one letter, and the other letters of ASCII, Latin-1 and Latin Extended-A (Ç, Ğ, Ö, Ş, Ü,
// ...) match their other case; any other code unit only itself. A code unit matches one code
// unit, so a text and the item it matches have the same length.

// Whether the two texts match letter for letter.
[[nodiscard]] bool SameIgnoringCase(std::u16string_view a, std::u16string_view b);

// The index of the first item that begins with `typed` (any item for an empty text), or -1
// where none does: the item that typing `typed` completes to. "DÖKÜM Dİ", "döküm di" and
// "DÖKÜM DI" all complete to "Döküm Dilimli Radyatör".
[[nodiscard]] int CompletedItem(const std::vector<std::u16string>& items,
                                std::u16string_view typed);

// The index of the first item that `text` names whole, or -1 where none does.
[[nodiscard]] int NamedItem(const std::vector<std::u16string>& items, std::u16string_view text);

} // namespace calc

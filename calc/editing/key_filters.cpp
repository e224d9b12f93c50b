#include "key_filters.h"

namespace calc {

KeyDelivery DeliverKey(const KeyStroke& stroke) {
    using Kind = KeyStroke::Kind;
    // Some platforms attach U+007F to Delete and U+0009 to Tab: these keys move or delete,
    // they type nothing, whatever is held with them.
    if (stroke.kind == Kind::Navigation) {
        return {};
    }
    if (stroke.alt && !stroke.control) {
        return {.dropped = true, .characters = {}};
    }
    switch (stroke.kind) {
    case Kind::Backspace:
        return {.dropped = false, .characters = u"\u0008"};
    case Kind::Enter:
        return {.dropped = false, .characters = u"\u000D"};
    case Kind::Escape:
        return {.dropped = false, .characters = u"\u001B"};
    default:
        break;
    }
    // Only the keys that the layout maps under AltGr give Windows a character with Ctrl+Alt;
    // for any other the toolkit made the text up from the key itself.
    if (stroke.control && stroke.alt && stroke.keyCharacter != 0 &&
        stroke.text == std::u16string_view(&stroke.keyCharacter, 1)) {
        return {.dropped = true, .characters = {}};
    }
    if (stroke.control && !stroke.alt && !stroke.meta && stroke.letter >= u'A' &&
        stroke.letter <= u'Z') {
        return {.dropped = false, .characters = {static_cast<char16_t>(stroke.letter - u'A' + 1)}};
    }
    return {.dropped = false, .characters = std::u16string(stroke.text)};
}

} // namespace calc

/*
 * Turns a key press into the UTF-16 units it types by the first rule that matches: fixed control
 * characters, keys that type nothing, Ctrl with a letter, and last the event's own text.
 */
#include "TypedCharacters.h"

#include <QKeyEvent>

namespace {

bool TypesNothing(int key) {
    switch (key) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Home:
    case Qt::Key_End:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown:
    case Qt::Key_Insert:
    case Qt::Key_Delete:
        return true;
    default:
        return false;
    }
}

} // namespace

std::u16string TypedCharacters(const QKeyEvent& event) {
    const int key = event.key();
    // Decided before the modifiers are read, so Ctrl+Backspace gives U+0008 too.
    switch (key) {
    case Qt::Key_Backspace:
        return u"\u0008";
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return u"\u000D";
    case Qt::Key_Escape:
        return u"\u001B";
    default:
        break;
    }
    // Some platforms report Delete as U+007F and Tab as U+0009 in text(): these keys move or
    // delete, they type nothing.
    if (TypesNothing(key)) {
        return {};
    }
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // Shift is not tested, so Ctrl+Shift+C counts as well; Ctrl with Alt, as Windows reports
    // AltGr, falls through to text().
    const bool controlOnly = modifiers.testFlag(Qt::ControlModifier) &&
                             !modifiers.testFlag(Qt::AltModifier) &&
                             !modifiers.testFlag(Qt::MetaModifier);
    if (controlOnly && key >= Qt::Key_A && key <= Qt::Key_Z) {
        // The letter keys are consecutive: for C, 0x43 - 0x41 + 1 = 3.
        return {static_cast<char16_t>(key - Qt::Key_A + 1)};
    }
    return event.text().toStdU16String();
}

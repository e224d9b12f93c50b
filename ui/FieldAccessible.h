#pragma once

#include <QString>

class QComboBox;
class QLineEdit;

// A text as assistive technology is given it: each control character as its picture (U+2400 to
// U+241F, calc::ControlPictures), one picture in the place of one character.
[[nodiscard]] QString WithControlPictures(const QString& text);

// Gives an edit field the accessible interface that shows assistive technology each control
// character of the field's text as its picture (U+2400 to U+241F, calc::ControlPictures): the
// accessibility bus carries texts as C strings, so that Qt's own interface hands a screen
// reader "10" for a field holding "10", U+0000, "0". Offsets are unchanged, one picture taking
// the place of one character; the screen shows the field as before. Call before the field is
// first shown.
void ShowControlPicturesToAssistiveTechnology(QLineEdit* field);

// The same for an editable combo box: its accessible name and value (its text, as Qt gives them)
// and its edit field.
void ShowControlPicturesToAssistiveTechnology(QComboBox* selector);

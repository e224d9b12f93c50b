#pragma once

class QComboBox;

// The layout was designed with "MS Sans Serif", narrower than any font a Linux system offers in
// its place, so the longest item of a narrow combo box may overrun its text field by a few
// pixels. This tightens the letter spacing of the combo box's font just enough for every item
// to show whole, by at most half a pixel per character (beyond that the text would look
// squeezed, and it is left as it is).
void FitItemsInTextField(QComboBox* comboBox);

#pragma once

#include <QFont>
#include <QObject>

class QComboBox;

// The layout was designed with "MS Sans Serif", narrower than any font a Linux system offers in
// its place, so the longest item of a narrow combo box may overrun its text field by a few
// pixels. This tightens the letter spacing of the font of the combo box's text field just enough
// for every item to show whole, by at most half a pixel per character (beyond that the text
// would look squeezed, and it is left as it is). It measures when the combo box is shown and
// again when its style changes, since the style (a style sheet included) decides the width of
// the text field. The font goes on the text field itself: under a style sheet, a font set on
// the combo box would no longer reach its text field.
class ComboBoxFit : public QObject {
    Q_OBJECT

public:
    // Attaches to `comboBox`, which owns the fitting object, and fits its items at once.
    static void Attach(QComboBox* comboBox);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ComboBoxFit(QComboBox* comboBox);

    void Fit();

    QComboBox* comboBox_;
    QFont designedFont_;
};

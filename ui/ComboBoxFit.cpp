#include "ComboBoxFit.h"

#include <QComboBox>
#include <QFontMetricsF>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>
#include <cmath>

namespace {

// QLineEdit keeps this much room on either side of its text, and one pixel for the caret.
constexpr double LineEditSideMargin = 2.0;
constexpr double CaretWidth = 1.0;
constexpr double MaxTightening = 0.5;
constexpr double SpacingStep = 0.05;

} // namespace

void FitItemsInTextField(QComboBox* comboBox) {
    QStyleOptionComboBox option;
    option.initFrom(comboBox);
    option.editable = comboBox->isEditable();
    option.frame = comboBox->hasFrame();
    const QRect field = comboBox->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxEditField, comboBox);
    const double room = field.width() - 2 * LineEditSideMargin - CaretWidth;

    const QFontMetricsF metrics(comboBox->font());
    double overrun = 0.0;
    qsizetype length = 0;
    for (int i = 0; i < comboBox->count(); ++i) {
        const QString text = comboBox->itemText(i);
        const double excess = metrics.horizontalAdvance(text) - room;
        if (excess > overrun) {
            overrun = excess;
            length = text.size();
        }
    }
    if (overrun <= 0.0 || length == 0) {
        return;
    }
    const double perCharacter =
        std::ceil(overrun / static_cast<double>(length) / SpacingStep) * SpacingStep;
    if (perCharacter > MaxTightening) {
        return;
    }
    QFont font = comboBox->font();
    font.setLetterSpacing(QFont::AbsoluteSpacing, -perCharacter);
    comboBox->setFont(font);
}

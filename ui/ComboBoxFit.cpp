/*
 * Compares the widest item with the room in the text field and, where it overruns, gives the line
 * edit a copy of the font with tighter letter spacing. Each fit starts again from the font saved
 * at construction, so repeated fits do not add up.
 */
#include "ComboBoxFit.h"

#include <QComboBox>
#include <QEvent>
#include <QFontMetricsF>
#include <QLineEdit>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <cmath>

namespace {

// QLineEdit keeps this much room on either side of its text, and one pixel for the caret.
constexpr double LineEditSideMargin = 2.0;
constexpr double CaretWidth = 1.0;
constexpr double MaxTightening = 0.5;
constexpr double SpacingStep = 0.05;

} // namespace

void ComboBoxFit::Attach(QComboBox* comboBox) {
    new ComboBoxFit(comboBox);
}

ComboBoxFit::ComboBoxFit(QComboBox* comboBox)
    : QObject(comboBox), comboBox_(comboBox), designedFont_(comboBox->font()) {
    comboBox_->installEventFilter(this);
    Fit();
}

bool ComboBoxFit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == comboBox_ &&
        (event->type() == QEvent::Show || event->type() == QEvent::StyleChange)) {
        Fit();
    }
    return QObject::eventFilter(watched, event);
}

void ComboBoxFit::Fit() {
    QStyleOptionComboBox option;
    option.initFrom(comboBox_);
    option.editable = comboBox_->isEditable();
    option.frame = comboBox_->hasFrame();
    const QRect field = comboBox_->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                           QStyle::SC_ComboBoxEditField, comboBox_);
    const double room = field.width() - 2 * LineEditSideMargin - CaretWidth;

    const QFontMetricsF metrics(designedFont_);
    double overrun = 0.0;
    qsizetype length = 0;
    for (int i = 0; i < comboBox_->count(); ++i) {
        const QString text = comboBox_->itemText(i);
        const double excess = metrics.horizontalAdvance(text) - room;
        if (excess > overrun) {
            overrun = excess;
            length = text.size();
        }
    }
    QFont font = designedFont_;
    if (overrun > 0.0 && length > 0) {
        // Rounds up to whole steps so that the spacing removed covers the overrun: 4 pixels over
        // 30 characters is 0.133 each, rounded to 0.15, which removes 4.5.
        const double perCharacter =
            std::ceil(overrun / static_cast<double>(length) / SpacingStep) * SpacingStep;
        // Past the limit the font stays as designed, which also undoes a tightening from an
        // earlier fit: 12 pixels over 20 characters would need 0.6.
        if (perCharacter <= MaxTightening) {
            font.setLetterSpacing(QFont::AbsoluteSpacing, -perCharacter);
        }
    }
    // A combo box that is not editable has no line edit, so nothing changes there.
    if (QLineEdit* edit = comboBox_->lineEdit(); edit != nullptr && font != edit->font()) {
        edit->setFont(font);
    }
}

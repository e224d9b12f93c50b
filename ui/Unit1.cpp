#include "Unit1.h"

#include "Application.h"
#include "ArrowKeyFocus.h"
#include "ComboBoxAutoComplete.h"
#include "ComboBoxFit.h"
#include "ExceptionMessage.h"
#include "FieldAccessible.h"
#include "FieldFilter.h"
#include "WindowPlacement.h"
#include "key_filters.h"
#include "tank_volume.h"

#include <QLabel>
#include <exception>
#include <limits>
#include <string>
#include <utility>

namespace {

constexpr QPoint DesignedPlace{413, 222};

// A label's caption without the spaces and the colon that follow it.
QString CaptionOf(QString labelText) {
    labelText = labelText.trimmed();
    if (labelText.endsWith(u':')) {
        labelText.chop(1);
    }
    return labelText.trimmed();
}

// As the platform's edit shows a text that the program sets: from its start, the caret before
// the first character, so that a result longer than the field shows its sign and first digits.
void SetText(QLineEdit* field, const QString& text) {
    field->setText(text);
    field->home(false);
}

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    ui_.setupUi(this);

    // The layout is designed for a client area of 313 x 217 pixels; the window manager adds
    // its own frame around it. Fixed, so that neither the border nor maximising resizes it.
    setFixedSize(size());
    // Placed as designed: the frame's top left corner at 413, 222 where the window manager
    // lets programs place their windows and the window fits on its screen.
    WindowPlacement::Attach(this, DesignedPlace);

    ComboBoxAutoComplete::Attach(ui_.ComboBox1);
    ComboBoxFit::Attach(ui_.ComboBox1);

    connect(ui_.Button1, &QAbstractButton::clicked, this, &TForm1::Run<&TForm1::Button1Click>);
    connect(ui_.Button2, &QAbstractButton::clicked, this, &TForm1::Run<&TForm1::Button2Click>);
    // Every key press typed into an edit field passes its field's key rule.
    FieldFilter::Attach(ui_.Edit1, calc::FilterDecimalKey);
    FieldFilter::Attach(ui_.Edit2, calc::FilterDecimalKey);
    FieldFilter::Attach(ui_.Edit3, calc::FilterIntegerKey);
    FieldFilter::Attach(ui_.Edit4, calc::FilterResultKey);
    for (QLineEdit* field : {ui_.Edit1, ui_.Edit2, ui_.Edit3, ui_.Edit4}) {
        ShowControlPicturesToAssistiveTechnology(field);
    }
    // The selector's text is a single-line edit without a length limit as well. Alt chords type
    // nothing into it either; attached after the completion, its filter sees the key presses
    // first.
    FieldFilter::Attach(ui_.ComboBox1);
    ui_.ComboBox1->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    ShowControlPicturesToAssistiveTechnology(ui_.ComboBox1);
    // The labels pad their captions with spaces up to a colon, lining the colons up on screen.
    // A braille display would show each space: the controls are named by the captions alone.
    // A screen reader may read the label as well (Orca reads it for the field it labels).
    for (QLabel* label : {ui_.Label1, ui_.Label2, ui_.Label3, ui_.Label4, ui_.Label5}) {
        const QString caption = CaptionOf(label->text());
        label->setAccessibleName(caption);
        if (QWidget* control = label->buddy()) {
            control->setAccessibleName(caption);
        }
    }
    // The controls of the group box in tab order, among which the arrow keys move the focus
    // while a button has it.
    for (QWidget* button : {ui_.Button1, ui_.Button2}) {
        ArrowKeyFocus::Attach(button, {ui_.Edit1, ui_.Edit2, ui_.Edit3, ui_.ComboBox1, ui_.Edit4,
                                       ui_.Button1, ui_.Button2});
    }

    formatSettings_ = calc::FormatSettingsFromLocale();

    FormCreate(this);

    // When first shown, the caret is in the first field with its text selected.
    ui_.Edit1->setFocus(Qt::OtherFocusReason);
    ui_.Edit1->selectAll();
}

void TForm1::ResetFields() {
    for (QLineEdit* field : {ui_.Edit1, ui_.Edit2, ui_.Edit3, ui_.Edit4}) {
        SetText(field, QStringLiteral("0"));
    }
}

void TForm1::FormCreate(QObject* /*Sender*/) {
    ResetFields();
    ui_.Button1->setText(QStringLiteral("Hesapla"));
    ui_.Button2->setText(QStringLiteral("Temizle"));
    ui_.ComboBox1->setCurrentIndex(0);
}

// Throws CalculationError, leaving every field as it was.
void TForm1::Button1Click(QObject* /*Sender*/) {
    calc::TankVolumeResult result = calc::CalculateTankVolume(
        {.capacity = ui_.Edit1->text().toStdU16String(),
         .height = ui_.Edit2->text().toStdU16String(),
         .storeys = ui_.Edit3->text().toStdU16String(),
         .radiator = static_cast<calc::RadiatorType>(ui_.ComboBox1->currentIndex())},
        formatSettings_);
    if (result.failure) {
        throw CalculationError(std::move(result.failure));
    }
    SetText(ui_.Edit4, QString::fromStdU16String(result.volume));
}

void TForm1::Button2Click(QObject* /*Sender*/) {
    ResetFields();
}

template <TForm1::NotifyEvent Handler>
void TForm1::Run() {
    try {
        (this->*Handler)(sender());
    } catch (const std::exception& failure) {
        HandleApplicationException(failure);
    }
}

void TForm1::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::LocaleChange:
        formatSettings_ = calc::FormatSettingsFromLocale();
        break;
    case QEvent::WindowStateChange:
        // The size is fixed: a window manager or platform that maximises regardless of the
        // size limits gets the window back in its normal state.
        if ((windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0) {
            setWindowState(windowState() & ~(Qt::WindowMaximized | Qt::WindowFullScreen));
        }
        break;
    default:
        break;
    }
    QWidget::changeEvent(event);
}

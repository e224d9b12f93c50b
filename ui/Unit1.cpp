#include "Unit1.h"

#include "Application.h"
#include "ComboBoxAutoComplete.h"
#include "ComboBoxFit.h"
#include "ExceptionMessage.h"
#include "FieldAccessible.h"
#include "FieldFilter.h"
#include "WindowPlacement.h"
#include "key_filters.h"
#include "tank_volume.h"

#include <QKeyEvent>
#include <QLabel>
#include <algorithm>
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
    setupUi(this);

    // The layout is designed for a client area of 313 x 217 pixels; the window manager adds
    // its own frame around it. Fixed, so that neither the border nor maximising resizes it.
    setFixedSize(size());
    // Placed as designed: the frame's top left corner at 413, 222 where the window manager
    // lets programs place their windows and the window fits on its screen.
    WindowPlacement::Attach(this, DesignedPlace);

    ComboBoxAutoComplete::Attach(ComboBox1);
    ComboBoxFit::Attach(ComboBox1);

    connect(Button1, &QAbstractButton::clicked, this, &TForm1::Run<&TForm1::Button1Click>);
    connect(Button2, &QAbstractButton::clicked, this, &TForm1::Run<&TForm1::Button2Click>);
    // Every key press typed into an edit field passes its OnKeyPress handler.
    FieldFilter::Attach(Edit1, [this](char16_t& Key) { Edit1KeyPress(Edit1, Key); });
    FieldFilter::Attach(Edit2, [this](char16_t& Key) { Edit2KeyPress(Edit2, Key); });
    FieldFilter::Attach(Edit3, [this](char16_t& Key) { Edit3KeyPress(Edit3, Key); });
    FieldFilter::Attach(Edit4, [this](char16_t& Key) { Edit4KeyPress(Edit4, Key); });
    for (QLineEdit* field : {Edit1, Edit2, Edit3, Edit4}) {
        ShowControlPicturesToAssistiveTechnology(field);
    }
    // The selector's text is a single-line edit without a length limit as well. Alt chords type
    // nothing into it either; attached after the completion, its filter sees the key presses
    // first.
    FieldFilter::Attach(ComboBox1);
    ComboBox1->lineEdit()->setMaxLength(std::numeric_limits<int>::max());
    ShowControlPicturesToAssistiveTechnology(ComboBox1);
    // The labels pad their captions with spaces up to a colon, lining the colons up on screen.
    // A braille display would show each space: the controls are named by the captions alone.
    // A screen reader may read the label as well (Orca reads it for the field it labels).
    for (QLabel* label : {Label1, Label2, Label3, Label4, Label5}) {
        const QString caption = CaptionOf(label->text());
        label->setAccessibleName(caption);
        if (QWidget* control = label->buddy()) {
            control->setAccessibleName(caption);
        }
    }
    // The controls of the group box in tab order, among which the arrow keys move the focus
    // while a button has it.
    groupControls_ = {Edit1, Edit2, Edit3, ComboBox1, Edit4, Button1, Button2};
    Button1->installEventFilter(this);
    Button2->installEventFilter(this);

    FormatSettings = calc::FormatSettingsFromLocale();

    FormCreate(this);

    // When first shown, the caret is in the first field with its text selected.
    Edit1->setFocus(Qt::OtherFocusReason);
    Edit1->selectAll();
}

void TForm1::FormCreate(QObject* /*Sender*/) {
    SetText(Edit1, QStringLiteral("0"));
    SetText(Edit2, QStringLiteral("0"));
    SetText(Edit3, QStringLiteral("0"));
    SetText(Edit4, QStringLiteral("0"));
    Button1->setText(QStringLiteral("Hesapla"));
    Button2->setText(QStringLiteral("Temizle"));
    ComboBox1->setCurrentIndex(0);
}

// Throws CalculationError, leaving every field as it was.
void TForm1::Button1Click(QObject* /*Sender*/) {
    calc::TankVolumeResult result = calc::CalculateTankVolume(
        {.capacity = Edit1->text().toStdU16String(),
         .height = Edit2->text().toStdU16String(),
         .storeys = Edit3->text().toStdU16String(),
         .radiator = static_cast<calc::RadiatorType>(ComboBox1->currentIndex())},
        FormatSettings);
    if (result.failure) {
        throw CalculationError(std::move(result.failure));
    }
    SetText(Edit4, QString::fromStdU16String(result.volume));
}

void TForm1::Button2Click(QObject* /*Sender*/) {
    SetText(Edit1, QStringLiteral("0"));
    SetText(Edit2, QStringLiteral("0"));
    SetText(Edit3, QStringLiteral("0"));
    SetText(Edit4, QStringLiteral("0"));
}

void TForm1::Edit1KeyPress(QObject* /*Sender*/, char16_t& Key) {
    Key = calc::FilterDecimalKey(Key);
}

void TForm1::Edit2KeyPress(QObject* /*Sender*/, char16_t& Key) {
    Key = calc::FilterDecimalKey(Key);
}

void TForm1::Edit3KeyPress(QObject* /*Sender*/, char16_t& Key) {
    Key = calc::FilterIntegerKey(Key);
}

void TForm1::Edit4KeyPress(QObject* /*Sender*/, char16_t& Key) {
    Key = calc::FilterResultKey(Key);
}

template <TForm1::NotifyEvent Handler>
void TForm1::Run() {
    try {
        (this->*Handler)(sender());
    } catch (const std::exception& failure) {
        HandleApplicationException(failure);
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::KeyPress) {
        return MoveFocusAmongGroup(watched, static_cast<const QKeyEvent&>(*event));
    }
    return QWidget::eventFilter(watched, event);
}

// While a button has the focus, Left and Up move it to the previous control of the group box,
// Right and Down to the next one, wrapping around, as in a Windows dialog.
bool TForm1::MoveFocusAmongGroup(QObject* watched, const QKeyEvent& event) {
    if (watched != Button1 && watched != Button2) {
        return false;
    }
    if ((event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0) {
        return false;
    }
    int step = 0;
    switch (event.key()) {
    case Qt::Key_Left:
    case Qt::Key_Up:
        step = -1;
        break;
    case Qt::Key_Right:
    case Qt::Key_Down:
        step = 1;
        break;
    default:
        return false;
    }
    const auto count = static_cast<int>(groupControls_.size());
    const auto current =
        static_cast<int>(std::find(groupControls_.cbegin(), groupControls_.cend(), watched) -
                         groupControls_.cbegin());
    for (int offset = 1; offset < count; ++offset) {
        QWidget* next = groupControls_.at(
            static_cast<std::size_t>((current + step * offset + count * count) % count));
        if (next->isEnabled() && next->isVisible()) {
            next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

void TForm1::changeEvent(QEvent* event) {
    switch (event->type()) {
    case QEvent::LocaleChange:
        FormatSettings = calc::FormatSettingsFromLocale();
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

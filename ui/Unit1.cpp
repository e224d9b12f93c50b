#include "Unit1.h"

#include "Application.h"
#include "ComboBoxAutoComplete.h"
#include "ComboBoxFit.h"
#include "TypedCharacters.h"
#include "key_filters.h"
#include "tank_volume.h"

#include <QKeyEvent>
#include <algorithm>
#include <exception>

namespace {

constexpr int DesignedLeft = 413;
constexpr int DesignedTop = 222;

} // namespace

TForm1::TForm1(QWidget* parent) : QWidget(parent) {
    setupUi(this);

    // The layout is designed for a client area of 313 x 217 pixels; the window manager adds
    // its own frame around it. Fixed, so that neither the border nor maximising resizes it.
    setFixedSize(size());
    // Placed as designed: the frame's top left corner at 413, 222 where the window manager
    // lets programs place their windows.
    move(DesignedLeft, DesignedTop);

    ComboBoxAutoComplete::Attach(ComboBox1);
    ComboBoxFit::Attach(ComboBox1);

    BindClick(Button1, &TForm1::Button1Click);
    BindClick(Button2, &TForm1::Button2Click);
    keyPressBindings_ = {{{Edit1, &TForm1::Edit1KeyPress},
                          {Edit2, &TForm1::Edit2KeyPress},
                          {Edit3, &TForm1::Edit3KeyPress},
                          {Edit4, &TForm1::Edit4KeyPress}}};
    for (const KeyPressBinding& binding : keyPressBindings_) {
        binding.control->installEventFilter(this);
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
    Edit1->setText(QStringLiteral("0"));
    Edit2->setText(QStringLiteral("0"));
    Edit3->setText(QStringLiteral("0"));
    Edit4->setText(QStringLiteral("0"));
    Button1->setText(QStringLiteral("Hesapla"));
    Button2->setText(QStringLiteral("Temizle"));
    ComboBox1->setCurrentIndex(0);
}

// Throws calc::EConvertError or calc::EOverflow, leaving every field as it was; the caller
// hands the failure to the application's exception display.
void TForm1::Button1Click(QObject* /*Sender*/) {
    const std::u16string volume = calc::CalculateTankVolume(
        Edit2->text().toStdU16String(), Edit3->text().toStdU16String(),
        Edit1->text().toStdU16String(), ComboBox1->currentIndex(), FormatSettings);
    Edit4->setText(QString::fromStdU16String(volume));
}

void TForm1::Button2Click(QObject* /*Sender*/) {
    Edit1->setText(QStringLiteral("0"));
    Edit2->setText(QStringLiteral("0"));
    Edit3->setText(QStringLiteral("0"));
    Edit4->setText(QStringLiteral("0"));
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

void TForm1::BindClick(QAbstractButton* button, NotifyEvent handler) {
    connect(button, &QAbstractButton::clicked, this,
            [this, button, handler] { RunHandler([&] { (this->*handler)(button); }); });
}

// Qt does not let exceptions pass through its event dispatch: a failure stops here and goes
// to the application object, which shows it; the event loop then goes on.
void TForm1::RunHandler(const std::function<void()>& handler) {
    try {
        handler();
    } catch (const std::exception& failure) {
        HandleApplicationException(failure);
    }
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() != QEvent::KeyPress) {
        return QWidget::eventFilter(watched, event);
    }
    const auto& keyEvent = static_cast<const QKeyEvent&>(*event);
    const auto binding =
        std::find_if(keyPressBindings_.cbegin(), keyPressBindings_.cend(),
                     [watched](const KeyPressBinding& b) { return b.control == watched; });
    if (binding != keyPressBindings_.cend()) {
        return DiscardsKey(*binding, keyEvent);
    }
    return MoveFocusAmongGroup(watched, keyEvent);
}

// Runs the field's filter on every character the key types; a key press of which any character
// is discarded never reaches the field. Keys that type nothing (Delete, the arrows, Shift+Insert,
// ...) pass unfiltered.
bool TForm1::DiscardsKey(const KeyPressBinding& binding, const QKeyEvent& event) {
    const std::u16string typed = TypedCharacters(event);
    return std::any_of(typed.cbegin(), typed.cend(), [&](char16_t unit) {
        char16_t key = unit;
        (this->*binding.handler)(binding.control, key);
        return key == u'\0';
    });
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

#include "FieldFilter.h"

#include "MadeUpKeyCharacter.h"
#include "field_editing.h"
#include "key_filters.h"

#include <QAction>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QValidator>
#include <algorithm>
#include <string>
#include <utility>

namespace {

calc::KeyStroke::Kind KindOf(int key) {
    using Kind = calc::KeyStroke::Kind;
    switch (key) {
    case Qt::Key_Backspace:
        return Kind::Backspace;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return Kind::Enter;
    case Qt::Key_Escape:
        return Kind::Escape;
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
        return Kind::Navigation;
    default:
        return Kind::Other;
    }
}

// The key press as the calculation's key rules see it; `text` holds the event's text.
calc::KeyStroke ToKeyStroke(const QKeyEvent& event, const std::u16string& text) {
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    return {.kind = KindOf(key),
            .letter = key >= Qt::Key_A && key <= Qt::Key_Z
                          ? static_cast<char16_t>(u'A' + (key - Qt::Key_A))
                          : u'\0',
            .control = modifiers.testFlag(Qt::ControlModifier),
            .alt = modifiers.testFlag(Qt::AltModifier),
            .meta = modifiers.testFlag(Qt::MetaModifier),
            .text = text,
            .keyCharacter = MadeUpKeyCharacter(event)};
}

// A single-line field, as the platform's edit: a pasted or dropped text enters up to its first
// line break (a copied spreadsheet cell ends with one), as calc::SingleLineText keeps it.
class SingleLine : public QValidator {
public:
    using QValidator::QValidator;

    State validate(QString& text, int& cursor) const override {
        if (!text.contains(u'\n') && !text.contains(u'\r')) {
            return Acceptable;
        }
        const calc::FieldText kept = calc::SingleLineText(text.toStdU16String(), cursor);
        text = QString::fromStdU16String(kept.text);
        cursor = kept.caret;
        return Acceptable;
    }
};

} // namespace

void FieldFilter::Attach(QLineEdit* field, calc::KeyFilter rule) {
    auto* filter = new FieldFilter(field, field, rule);
    field->setValidator(new SingleLine(filter));
}

void FieldFilter::Attach(QComboBox* selector) {
    auto* filter = new FieldFilter(selector, nullptr, nullptr);
    selector->setValidator(new SingleLine(filter));
}

FieldFilter::FieldFilter(QObject* control, QLineEdit* field, calc::KeyFilter rule)
    : QObject(control), field_(field), rule_(rule) {
    control->installEventFilter(this);
}

bool FieldFilter::eventFilter(QObject* watched, QEvent* event) {
    if (watched != parent()) {
        return false;
    }
    switch (event->type()) {
    case QEvent::KeyPress:
        return DiscardsKey(static_cast<const QKeyEvent&>(*event));
    case QEvent::ContextMenu:
        if (field_ == nullptr) {
            return false;
        }
        ShowEditMenu(static_cast<const QContextMenuEvent&>(*event));
        return true;
    default:
        return false;
    }
}

// Whether the key press is kept from the control: the calculation's key rules drop it, or the
// field's rule discards a character it types.
bool FieldFilter::DiscardsKey(const QKeyEvent& event) const {
    const std::u16string text = event.text().toStdU16String();
    const calc::KeyDelivery delivery = calc::DeliverKey(ToKeyStroke(event, text));
    if (delivery.dropped) {
        return true;
    }
    if (rule_ == nullptr) {
        return false;
    }
    return std::any_of(delivery.characters.cbegin(), delivery.characters.cend(),
                       [&](char16_t unit) { return rule_(unit) == u'\0'; });
}

// Qt's standard edit menu, without the shortcut hints whose keys the field's filter discards
// (Ctrl+Z, Ctrl+C, Ctrl+V, Ctrl+A, ... arrive as control characters): a hint that does nothing
// would mislead.
void FieldFilter::ShowEditMenu(const QContextMenuEvent& event) const {
    QMenu* menu = field_->createStandardContextMenu();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (QAction* action : menu->actions()) {
        const QString text = action->text();
        const qsizetype tab = text.indexOf(u'\t');
        if (tab < 0) {
            continue;
        }
        const QKeySequence hint(text.mid(tab + 1), QKeySequence::NativeText);
        const QKeyEvent press(QEvent::KeyPress, hint.isEmpty() ? 0 : hint[0].key(),
                              hint.isEmpty() ? Qt::NoModifier : hint[0].keyboardModifiers());
        if (hint.isEmpty() || DiscardsKey(press)) {
            action->setText(text.left(tab));
        }
    }
    menu->popup(event.globalPos());
}

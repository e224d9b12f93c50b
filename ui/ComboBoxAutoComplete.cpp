#include "ComboBoxAutoComplete.h"

#include "field_editing.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace {

bool HasCommandModifier(const QKeyEvent& event) {
    return (event.modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) != 0;
}

// Text that a key press types, as opposed to control characters and shortcuts.
bool IsTypedText(const QKeyEvent& event) {
    const QString text = event.text();
    if (text.isEmpty() || HasCommandModifier(event)) {
        return false;
    }
    return std::all_of(text.cbegin(), text.cend(),
                       [](QChar unit) { return unit.unicode() >= 0x20 && unit.unicode() != 0x7F; });
}

} // namespace

void ComboBoxAutoComplete::Attach(QComboBox* comboBox) {
    new ComboBoxAutoComplete(comboBox);
}

ComboBoxAutoComplete::ComboBoxAutoComplete(QComboBox* comboBox)
    : QObject(comboBox), comboBox_(comboBox) {
    // Qt's own completer would complete as well and, on leaving the field, replace a text that
    // differs from the item only in case by the item's text: this object does the completing.
    comboBox_->setCompleter(nullptr);
    comboBox_->setInsertPolicy(QComboBox::NoInsert);
    // Keys reach the combo box, which hands them to its line edit directly; filter them there.
    comboBox_->installEventFilter(this);
    connect(comboBox_->lineEdit(), &QLineEdit::textEdited, this,
            &ComboBoxAutoComplete::FollowEditedText);
    // Leaving the selector or pressing Enter in it would make QComboBox select the item that
    // its text names. An item is chosen by completion, from the list or with the arrow keys:
    // a text left by Backspace keeps selecting none, even where it names an item.
    disconnect(comboBox_->lineEdit(), &QLineEdit::editingFinished, comboBox_, nullptr);
    disconnect(comboBox_->lineEdit(), &QLineEdit::returnPressed, comboBox_, nullptr);
}

bool ComboBoxAutoComplete::eventFilter(QObject* watched, QEvent* event) {
    if (watched != comboBox_ || event->type() != QEvent::KeyPress ||
        comboBox_->lineEdit() == nullptr) {
        return false;
    }
    const auto& keyEvent = static_cast<const QKeyEvent&>(*event);
    if (keyEvent.key() == Qt::Key_Backspace && !HasCommandModifier(keyEvent)) {
        return Backspace();
    }
    return IsTypedText(keyEvent) && Complete(keyEvent);
}

// The line edit takes the key as its own edit (keeping its undo history); the item follows
// calc::EditSelector's decision, which is none after Backspace.
bool ComboBoxAutoComplete::Backspace() {
    QLineEdit* edit = comboBox_->lineEdit();
    if (edit->text().isEmpty() || edit->isReadOnly()) {
        return false;
    }
    const calc::SelectorEdited edited =
        calc::EditSelector(Items(), State(), {.kind = calc::SelectorEdit::Kind::Backspace});
    edit->backspace();
    SelectItemKeepingText(edited.state.item);
    return true;
}

bool ComboBoxAutoComplete::Complete(const QKeyEvent& event) {
    QLineEdit* edit = comboBox_->lineEdit();
    if (edit->isReadOnly()) {
        return false;
    }
    const std::u16string typed = event.text().toStdU16String();
    const calc::SelectorEdited edited = calc::EditSelector(
        Items(), State(), {.kind = calc::SelectorEdit::Kind::Type, .text = typed});
    if (!edited.completed) {
        return false; // the line edit types the character; FollowEditedText follows
    }
    const calc::SelectorState& state = edited.state;
    comboBox_->setCurrentIndex(state.item);
    edit->setText(QString::fromStdU16String(state.text));
    edit->setSelection(state.selectionStart, state.selectionEnd - state.selectionStart);
    return true;
}

// Called with the text the edit left; the state holds it with the item still selected.
void ComboBoxAutoComplete::FollowEditedText(const QString& /*text*/) {
    const calc::SelectorState now = State();
    SelectItemKeepingText(calc::EditSelector(Items(), now,
                                             {.kind = calc::SelectorEdit::Kind::Change,
                                              .text = now.text,
                                              .selectionStart = now.selectionStart,
                                              .selectionEnd = now.selectionEnd})
                              .state.item);
}

calc::SelectorState ComboBoxAutoComplete::State() const {
    const QLineEdit* edit = comboBox_->lineEdit();
    const int start = edit->hasSelectedText() ? edit->selectionStart() : edit->cursorPosition();
    const int end = edit->hasSelectedText() ? edit->selectionEnd() : start;
    return {.text = edit->text().toStdU16String(),
            .selectionStart = start,
            .selectionEnd = end,
            .item = comboBox_->currentIndex()};
}

std::vector<std::u16string> ComboBoxAutoComplete::Items() const {
    std::vector<std::u16string> items;
    items.reserve(static_cast<std::size_t>(comboBox_->count()));
    for (int index = 0; index < comboBox_->count(); ++index) {
        items.push_back(comboBox_->itemText(index).toStdU16String());
    }
    return items;
}

void ComboBoxAutoComplete::SelectItemKeepingText(int index) {
    if (comboBox_->currentIndex() == index) {
        return;
    }
    QLineEdit* edit = comboBox_->lineEdit();
    const QString text = edit->text();
    const int cursor = edit->cursorPosition();
    const int selectionStart = edit->selectionStart();
    const int selectionLength = edit->selectionLength();
    // Changing the index makes the combo box show that item's text (none for -1).
    comboBox_->setCurrentIndex(index);
    if (edit->text() == text) {
        return;
    }
    edit->setText(text);
    if (selectionLength <= 0) {
        edit->setCursorPosition(cursor);
    } else if (cursor == selectionStart) {
        edit->setSelection(selectionStart + selectionLength, -selectionLength);
    } else {
        edit->setSelection(selectionStart, selectionLength);
    }
}

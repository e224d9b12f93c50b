#include "ComboBoxAutoComplete.h"

#include "item_completion.h"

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

bool ComboBoxAutoComplete::Backspace() {
    QLineEdit* edit = comboBox_->lineEdit();
    if (edit->text().isEmpty() || edit->isReadOnly()) {
        return false;
    }
    edit->backspace();
    SelectItemKeepingText(-1);
    return true;
}

bool ComboBoxAutoComplete::Complete(const QKeyEvent& event) {
    QLineEdit* edit = comboBox_->lineEdit();
    if (edit->isReadOnly()) {
        return false;
    }
    QString typed = edit->text();
    if (edit->hasSelectedText()) {
        typed.replace(edit->selectionStart(), edit->selectionLength(), event.text());
    } else {
        typed.insert(edit->cursorPosition(), event.text());
    }
    const int index = calc::CompletedItem(Items(), typed.toStdU16String());
    if (index < 0) {
        return false; // the line edit types the character; FollowEditedText follows
    }
    comboBox_->setCurrentIndex(index);
    const QString item = comboBox_->itemText(index);
    edit->setText(typed + item.mid(typed.size()));
    edit->setSelection(static_cast<int>(typed.size()),
                       static_cast<int>(item.size() - typed.size()));
    return true;
}

void ComboBoxAutoComplete::FollowEditedText(const QString& text) {
    SelectItemKeepingText(calc::NamedItem(Items(), text.toStdU16String()));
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

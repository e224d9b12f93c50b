#pragma once

#include "field_editing.h"

#include <QObject>
#include <string>
#include <vector>

class QComboBox;
class QKeyEvent;

// Automatic completion for an editable combo box, as Windows users know it (the decisions are
// calc::EditSelector's, which the web page's selector shares):
// - A typed character that makes the text (the character taking the place of any selected
//   part) the beginning of an item, compared without regard to case (calc::CompletedItem: the
//   Turkish dotted and dotless i's match one another), selects the first such
//   item; the text keeps the typed characters as typed and the rest of the item follows,
//   selected, so that the next character replaces it.
// - Backspace removes the selection, or else the character before the caret, and leaves no
//   item selected (index -1), even where the remaining text still begins an item.
// - Any other change the user makes to the text (a character that begins no item, Delete,
//   paste, cut, undo) selects the item whose whole text equals the new text without regard to
//   case, or no item when there is none.
// Selecting no item never clears the text the user sees. Choosing from the list, and the arrow
// keys, select as the combo box always does; leaving the combo box or pressing Enter in it
// selects nothing.
class ComboBoxAutoComplete : public QObject {
    Q_OBJECT

public:
    // Attaches to `comboBox`, which must be editable; it owns the completion object.
    static void Attach(QComboBox* comboBox);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    explicit ComboBoxAutoComplete(QComboBox* comboBox);

    bool Backspace();
    bool Complete(const QKeyEvent& event);
    void FollowEditedText(const QString& text);
    void SelectItemKeepingText(int index);
    [[nodiscard]] std::vector<std::u16string> Items() const;
    [[nodiscard]] calc::SelectorState State() const;

    QComboBox* comboBox_;
};

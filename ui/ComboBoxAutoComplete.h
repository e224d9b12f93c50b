#pragma once

#include "field_editing.h"

#include <QObject>
#include <string>
#include <vector>

class QComboBox;
class QKeyEvent;

// Automatic completion for an editable combo box, as Windows users know it. What a typed
// character, Backspace or any other edit does to the text, its selection and the selected item
// is decided by calc::EditSelector (calc/editing/field_editing.h), which the web page's selector
// shares; this carries the decision out on the combo box. Choosing from the list, and the arrow
// keys, select as the combo box always does; leaving it or pressing Enter selects nothing.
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

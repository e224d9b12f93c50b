#pragma once

#include <QObject>
#include <vector>

class QKeyEvent;
class QWidget;

// The arrow keys move the focus among a group of controls while a button of the group has it,
// as in a Windows dialog: Left and Up to the previous enabled, visible control, Right and Down
// to the next, wrapping around. Chords with Ctrl, Alt or Meta pass to the button.
class ArrowKeyFocus : public QObject {
    Q_OBJECT

public:
    // Attaches to `button`, which owns the helper; `group` is the controls in tab order, the
    // button among them, all living as long as the button.
    static void Attach(QWidget* button, std::vector<QWidget*> group);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    ArrowKeyFocus(QWidget* button, std::vector<QWidget*> group);

    bool MoveFocus(const QKeyEvent& event);

    std::vector<QWidget*> group_;
};

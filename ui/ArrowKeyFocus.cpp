/*
 * Filters a button's key presses and turns plain arrow keys into focus moves within its group. The
 * filter is the button's child, so parent() is both the watched object and the entry looked up in
 * the group.
 */
#include "ArrowKeyFocus.h"

#include <QKeyEvent>
#include <QWidget>
#include <algorithm>
#include <cstddef>
#include <utility>

void ArrowKeyFocus::Attach(QWidget* button, std::vector<QWidget*> group) {
    new ArrowKeyFocus(button, std::move(group));
}

ArrowKeyFocus::ArrowKeyFocus(QWidget* button, std::vector<QWidget*> group)
    : QObject(button), group_(std::move(group)) {
    button->installEventFilter(this);
}

bool ArrowKeyFocus::eventFilter(QObject* watched, QEvent* event) {
    if (watched == parent() && event->type() == QEvent::KeyPress) {
        return MoveFocus(static_cast<const QKeyEvent&>(*event));
    }
    return false;
}

bool ArrowKeyFocus::MoveFocus(const QKeyEvent& event) {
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
    const auto count = static_cast<int>(group_.size());
    const auto current =
        static_cast<int>(std::find(group_.cbegin(), group_.cend(), parent()) - group_.cbegin());
    for (int offset = 1; offset < count; ++offset) {
        // Adding count * count keeps the dividend positive before the remainder is taken: with 3
        // controls, Left on the first gives (0 - 1 + 9) % 3 = 2, the last.
        QWidget* next =
            group_.at(static_cast<std::size_t>((current + step * offset + count * count) % count));
        if (next->isEnabled() && next->isVisible()) {
            next->setFocus(step > 0 ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    // With no other control to go to, the arrow is still consumed and the button never sees it.
    return true;
}

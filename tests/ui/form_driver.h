#pragma once

// Drives the window as its user does, for the window's tests.

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>

namespace form_test {

// Sends one key press and release with the text a desktop platform attaches to it.
inline void PressKey(QWidget* widget, int key, Qt::KeyboardModifiers modifiers,
                     const QString& text) {
    QTest::sendKeyEvent(QTest::Click, widget, static_cast<Qt::Key>(key), text, modifiers);
}

// Clicks `button`; while the modal box it opens shows, runs `whileShown` on it, then closes it
// with its OK button. Returns whether a box showed. `whileShown` may run after the call
// returns, when the click opens no box and a later one does: it keeps what it needs by value.
inline bool ClickWithBox(QPushButton* button, const std::function<void(QMessageBox&)>& whileShown) {
    auto shown = std::make_shared<bool>(false);
    QTimer::singleShot(0, [shown, whileShown] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (box == nullptr) {
            return;
        }
        *shown = QTest::qWaitForWindowExposed(box);
        whileShown(*box);
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(button, Qt::LeftButton);
    return *shown;
}

} // namespace form_test

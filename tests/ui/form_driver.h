#pragma once

// Drives the window as its user does, for the window's tests.

#include "Unit1.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <functional>
#include <memory>
#include <optional>

namespace form_test {

// The window's controls, found by their designed object names as assistive tools and scripts
// find them: the window keeps its generated layout to itself.
struct FormControls {
    explicit FormControls(const QWidget& form)
        : Edit1(Find<QLineEdit>(form, "Edit1")), Edit2(Find<QLineEdit>(form, "Edit2")),
          Edit3(Find<QLineEdit>(form, "Edit3")), Edit4(Find<QLineEdit>(form, "Edit4")),
          ComboBox1(Find<QComboBox>(form, "ComboBox1")),
          Button1(Find<QPushButton>(form, "Button1")), Button2(Find<QPushButton>(form, "Button2")),
          GroupBox1(Find<QGroupBox>(form, "GroupBox1")), Label1(Find<QLabel>(form, "Label1")),
          Label2(Find<QLabel>(form, "Label2")), Label3(Find<QLabel>(form, "Label3")),
          Label4(Find<QLabel>(form, "Label4")), Label5(Find<QLabel>(form, "Label5")) {}

    QLineEdit* Edit1;
    QLineEdit* Edit2;
    QLineEdit* Edit3;
    QLineEdit* Edit4;
    QComboBox* ComboBox1;
    QPushButton* Button1;
    QPushButton* Button2;
    QGroupBox* GroupBox1;
    QLabel* Label1;
    QLabel* Label2;
    QLabel* Label3;
    QLabel* Label4;
    QLabel* Label5;

private:
    // A missing control ends the test run at once, naming it, rather than at a null pointer.
    template <typename Control>
    static Control* Find(const QWidget& form, const char* name) {
        auto* control = form.findChild<Control*>(QLatin1StringView(name));
        if (control == nullptr) {
            qFatal("the window has no %s named %s", Control::staticMetaObject.className(), name);
        }
        return control;
    }
};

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

// What each test of the window starts from: a new window, shown and active, and its controls.
// A test class derives from it, calls Open in its init() and Close in its cleanup().
class FormFixture : public QObject {
protected:
    std::unique_ptr<TForm1> form_;
    std::optional<FormControls> ui_;

    // Makes the window, runs `prepare` on it before it shows, and shows it; whether it became
    // the active window.
    [[nodiscard]] bool Open(const std::function<void(TForm1&)>& prepare = {}) {
        form_ = std::make_unique<TForm1>();
        ui_.emplace(*form_);
        if (prepare) {
            prepare(*form_);
        }
        form_->show();
        QApplication::setActiveWindow(form_.get());
        return QTest::qWaitForWindowActive(form_.get());
    }

    void Close() {
        ui_.reset();
        form_.reset();
    }
};

} // namespace form_test

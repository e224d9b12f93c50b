#pragma once

#include "format_settings.h"
#include "ui_Unit1.h"

#include <QWidget>
#include <array>
#include <functional>

class QAbstractButton;
class QKeyEvent;

// The data-entry window: boiler capacity, storey height and number of storeys in, the radiator
// type chosen, the expansion tank's volume out. Its controls are laid out in Unit1.ui and come
// from the generated layout class under their names there (GroupBox1, Label1 to Label5, Edit1
// to Edit4, ComboBox1, Button1, Button2), owned by the window; the handlers are bound to them.
class TForm1 : public QWidget, public Ui::TForm1 {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // The number format in force for reading the inputs and writing the result. Read from the
    // user's locale at start and again whenever the application announces a locale change.
    calc::TFormatSettings FormatSettings;

    void FormCreate(QObject* Sender);
    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);
    void Edit1KeyPress(QObject* Sender, char16_t& Key);
    void Edit2KeyPress(QObject* Sender, char16_t& Key);
    void Edit3KeyPress(QObject* Sender, char16_t& Key);
    void Edit4KeyPress(QObject* Sender, char16_t& Key);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    using NotifyEvent = void (TForm1::*)(QObject*);
    using KeyPressEvent = void (TForm1::*)(QObject*, char16_t&);

    struct KeyPressBinding {
        QObject* control;
        KeyPressEvent handler;
    };

    void BindClick(QAbstractButton* button, NotifyEvent handler);
    void RunHandler(const std::function<void()>& handler);
    bool DiscardsKey(const KeyPressBinding& binding, const QKeyEvent& event);
    bool MoveFocusAmongGroup(QObject* watched, const QKeyEvent& event);

    std::array<KeyPressBinding, 4> keyPressBindings_{};
    std::array<QWidget*, 7> groupControls_{};
};

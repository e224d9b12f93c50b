#pragma once

#include "format_settings.h"
#include "ui_Unit1.h"

#include <QWidget>

// The data-entry window: boiler capacity, storey height and number of storeys in, the radiator
// type chosen, the expansion tank's volume out. Its controls are laid out in Unit1.ui; the
// generated layout is the window's own, and others find a control by its designed object name:
//   Edit1      boiler capacity, kW
//   Edit2      storey height, m
//   Edit3      number of storeys
//   ComboBox1  radiator type: item 0 "Panel Radyatör", item 1 "Döküm Dilimli Radyatör"
//   Edit4      the expansion tank's volume, litres: the result, which nothing can be typed into
//   Button1    "Hesapla", computes the volume
//   Button2    "Temizle", puts "0" into the four fields
//   Label1 to Label5 name Edit1, Edit2, Edit3, ComboBox1 and Edit4 (each is its control's
//   buddy, which screen readers announce), all inside GroupBox1.
class TForm1 : public QWidget {
    Q_OBJECT

public:
    explicit TForm1(QWidget* parent = nullptr);

    // The number format in force for reading the inputs and writing the result: the user's
    // locale's, read at start and again whenever the application announces a locale change.
    [[nodiscard]] const calc::TFormatSettings& FormatSettings() const noexcept {
        return formatSettings_;
    }
    // Puts `settings` in force until the next locale change (tests use another separator).
    void UseFormatSettings(const calc::TFormatSettings& settings) noexcept {
        formatSettings_ = settings;
    }

protected:
    void changeEvent(QEvent* event) override;

private:
    using NotifyEvent = void (TForm1::*)(QObject* Sender);

    // The handlers, named after their controls and events. Sender is never consulted.
    void FormCreate(QObject* Sender);
    void Button1Click(QObject* Sender);
    void Button2Click(QObject* Sender);

    // Runs a click handler: the one place where a failure leaving a handler goes to the
    // application, which shows it, since Qt lets no exception through its event dispatch.
    template <NotifyEvent Handler>
    void Run();

    // "0" in the three inputs and the result.
    void ResetFields();

    Ui::TForm1 ui_;
    calc::TFormatSettings formatSettings_;
};

#pragma once

#include <QApplication>
#include <QString>
#include <QTranslator>
#include <exception>
#include <memory>
#include <vector>

class QWidget;

// The application object: owns the windows, runs the event loop and is the one place where a
// failure that leaves an event handler is shown to the user.
class TApplication : public QApplication {
    Q_OBJECT

public:
    // The program reads no command line: of `argv` only the program's name reaches Qt, so
    // Qt's own options (-reverse, -style, -qwindowtitle, ...) change nothing. The environment
    // variables that choose Qt's platform plugin keep working.
    TApplication(int& argc, char** argv);
    ~TApplication() override;

    TApplication(const TApplication&) = delete;
    TApplication& operator=(const TApplication&) = delete;

    // The running application object, or nullptr while none exists.
    [[nodiscard]] static TApplication* Instance();

    // Prepares what the windows rely on of the platform: the fonts the layouts name, and Qt's
    // own texts (the fields' edit menu, the buttons of message boxes) in the user's language.
    void Initialize();

    // Creates a window, owned by the application, and stores it in `reference`. The first
    // window created becomes the main window: Run shows it, and closing it ends the program.
    template <typename TForm>
    void CreateForm(TForm*& reference) {
        auto form = std::make_unique<TForm>();
        reference = form.get();
        AddForm(std::move(form));
    }

    // Shows the main window and processes events until it is closed; returns the exit status.
    int Run();

    [[nodiscard]] QWidget* MainForm() const;

    // Never set by the program: derived from the executable's file name.
    [[nodiscard]] const QString& Title() const { return title_; }

    // The default exception display: a modal error box owned by the main window.
    void HandleException(const std::exception& failure);

private:
    void AddForm(std::unique_ptr<QWidget> form);

    QString title_;
    QTranslator qtTexts_;
    std::vector<std::unique_ptr<QWidget>> forms_;
};

// Hands a failure that left an event handler to the application object's exception display.
// Event handlers call this instead of letting the exception unwind through Qt's event dispatch.
void HandleApplicationException(const std::exception& failure);

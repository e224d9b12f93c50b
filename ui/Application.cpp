#include "Application.h"

#include "ApplicationTitle.h"
#include "DesignFont.h"
#include "ExceptionMessage.h"

#include <QWidget>
#include <utility>

TApplication::TApplication(int& argc, char** argv)
    : QApplication(argc, argv), title_(ApplicationTitleFromPath(applicationFilePath())) {}

// The windows go before the QApplication they need is torn down.
TApplication::~TApplication() {
    forms_.clear();
}

TApplication* TApplication::Instance() {
    return qobject_cast<TApplication*>(instance());
}

void TApplication::Initialize() {
    InstallDesignFontSubstitutes();
}

int TApplication::Run() {
    if (QWidget* form = MainForm()) {
        form->show();
    }
    return exec();
}

QWidget* TApplication::MainForm() const {
    return forms_.empty() ? nullptr : forms_.front().get();
}

void TApplication::HandleException(const std::exception& failure) {
    QWidget* owner = MainForm();
    if (owner == nullptr || !owner->isVisible()) {
        owner = activeWindow();
    }
    ShowExceptionMessage(owner, title_, failure);
}

void TApplication::AddForm(std::unique_ptr<QWidget> form) {
    forms_.push_back(std::move(form));
}

void HandleApplicationException(const std::exception& failure) {
    if (TApplication* application = TApplication::Instance()) {
        application->HandleException(failure);
        return;
    }
    // A window used under a plain QApplication (a tool, a test) still shows its failures.
    ShowExceptionMessage(QApplication::activeWindow(),
                         ApplicationTitleFromPath(QCoreApplication::applicationFilePath()),
                         failure);
}

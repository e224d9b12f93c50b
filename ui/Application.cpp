#include "Application.h"

#include "ApplicationTitle.h"
#include "DesignFont.h"
#include "ExceptionMessage.h"
#include "RegionalSettingsChange.h"
#include "platform.h"

#include <QLibraryInfo>
#include <QLocale>
#include <QWidget>
#include <utility>

namespace {

// Where Qt's own translations are. On Windows the program carries them (only the languages it
// speaks), since no Qt is installed there and the program looks for nothing outside its own
// folder; elsewhere they are the system's (Debian's qt6-translations-l10n).
QString QtTranslationsDirectory() {
    return calc::kBuiltForWindows ? QStringLiteral(":/qt/translations")
                                  : QLibraryInfo::path(QLibraryInfo::TranslationsPath);
}

struct ProgramArguments {
    int count = 1;
    char* vector[2] = {nullptr, nullptr};
};

// The arguments QApplication is given: the program's name alone (empty where the program was
// started without one). Static, since QApplication refers to them for as long as it lives.
ProgramArguments& ProgramNameOnly(char** argv) {
    static char noName[] = "";
    static ProgramArguments arguments;
    arguments.vector[0] = argv != nullptr && argv[0] != nullptr ? argv[0] : noName;
    return arguments;
}

} // namespace

TApplication::TApplication(int& /*argc*/, char** argv)
    : QApplication(ProgramNameOnly(argv).count, ProgramNameOnly(argv).vector),
      title_(ApplicationTitleFromPath(applicationFilePath())) {
    ForwardRegionalSettingsChanges(*this);
}

// The windows go before the QApplication they need is torn down.
TApplication::~TApplication() {
    forms_.clear();
}

TApplication* TApplication::Instance() {
    return qobject_cast<TApplication*>(instance());
}

void TApplication::Initialize() {
    InstallDesignFontSubstitutes();
    // Qt's translation for the first of the user's UI languages that has one; where none has,
    // Qt's texts stay English. The program's own texts are not Qt's and never change.
    if (qtTexts_.load(QLocale(), QStringLiteral("qtbase"), QStringLiteral("_"),
                      QtTranslationsDirectory())) {
        installTranslator(&qtTexts_);
    }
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

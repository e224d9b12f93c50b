#include "UncaughtException.h"

#include "ApplicationTitle.h"
#include "ExceptionMessage.h"

#include <QApplication>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <stdexcept>

namespace {

// Platforms without a screen, where a modal box would wait for a user who cannot see it.
bool CanShowWindows() {
    if (qobject_cast<QApplication*>(QCoreApplication::instance()) == nullptr) {
        return false;
    }
    const QString platform = QGuiApplication::platformName();
    return platform != u"offscreen" && platform != u"minimal";
}

[[noreturn]] void Report(const std::exception& failure) {
    const QString title = ApplicationTitleFromPath(QCoreApplication::applicationFilePath());
    std::fprintf(stderr, "%s: %s\n", qPrintable(title), qPrintable(ExceptionMessageText(failure)));
    std::fflush(stderr);
    if (CanShowWindows()) {
        ShowExceptionMessage(nullptr, title, failure);
    }
    // The program is half started: leave without running destructors that may rely on it.
    std::_Exit(EXIT_FAILURE);
}

} // namespace

void ReportUncaughtExceptionAndExit() noexcept {
    if (const std::exception_ptr pending = std::current_exception()) {
        try {
            std::rethrow_exception(pending);
        } catch (const std::exception& failure) {
            Report(failure);
        } catch (...) {
            Report(std::runtime_error("Unknown failure"));
        }
    }
    // Terminated for another reason than an exception: keep the runtime's default.
    std::abort();
}

/*
 * Hands the style sheet to windows through an event filter that is a direct child of the
 * application. Install, Installed and Remove find that child by type, so no separate pointer has
 * to be kept in step. Without an application object there is nothing to find, and Install does
 * nothing.
 */
#include "WindowStyleSheet.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <utility>

namespace {

WindowStyleSheet* Current() {
    QCoreApplication* application = QCoreApplication::instance();
    return application == nullptr
               ? nullptr
               : application->findChild<WindowStyleSheet*>(QString(), Qt::FindDirectChildrenOnly);
}

bool OwnerCarriesSheet(const QWidget* window) {
    for (const QWidget* owner = window->parentWidget(); owner != nullptr;
         owner = owner->parentWidget()) {
        if (!owner->styleSheet().isEmpty()) {
            return true;
        }
    }
    return false;
}

} // namespace

WindowStyleSheet::WindowStyleSheet(QString styleSheet, QObject* application)
    : QObject(application), styleSheet_(std::move(styleSheet)) {
    application->installEventFilter(this);
}

void WindowStyleSheet::Install(const QString& styleSheet) {
    // Runs even for an empty sheet, which therefore just ends the earlier styling.
    Remove();
    if (!styleSheet.isEmpty() && QCoreApplication::instance() != nullptr) {
        new WindowStyleSheet(styleSheet, QCoreApplication::instance());
    }
}

QString WindowStyleSheet::Installed() {
    const WindowStyleSheet* current = Current();
    return current == nullptr ? QString() : current->styleSheet_;
}

void WindowStyleSheet::Remove() {
    delete Current();
}

bool WindowStyleSheet::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Polish) {
        auto* window = qobject_cast<QWidget*>(watched);
        // A window with a sheet of its own keeps it, and one already given this sheet is not set
        // again on a later polish.
        if (window != nullptr && window->isWindow() && window->styleSheet().isEmpty() &&
            !OwnerCarriesSheet(window)) {
            window->setStyleSheet(styleSheet_);
        }
    }
    return QObject::eventFilter(watched, event);
}

#include "RegionalSettingsChange.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QEvent>
#include <QWidget>
#include <cwchar>
#include <qt_windows.h>

namespace {

// A child of the application, so that it goes with it; the native filter base removes itself
// from the application when it is destroyed.
class RegionalSettingsFilter final : public QObject, public QAbstractNativeEventFilter {
public:
    explicit RegionalSettingsFilter(QObject* parent) : QObject(parent) {}

    bool nativeEventFilter(const QByteArray& eventType, void* message,
                           qintptr* /*result*/) override {
        if (eventType != "windows_generic_MSG") {
            return false;
        }
        const auto* msg = static_cast<const MSG*>(message);
        if (msg->message != WM_SETTINGCHANGE || msg->lParam == 0 ||
            std::wcscmp(reinterpret_cast<const wchar_t*>(msg->lParam), L"intl") != 0) {
            return false;
        }
        // The broadcast reaches each top-level window once; the widget of that window gets the
        // event, posted so that it is handled outside the window procedure.
        QWidget* widget = QWidget::find(reinterpret_cast<WId>(msg->hwnd));
        if (widget != nullptr && widget->isWindow()) {
            QCoreApplication::postEvent(widget, new QEvent(QEvent::LocaleChange));
        }
        // Qt and the system still see the message.
        return false;
    }
};

} // namespace

void ForwardRegionalSettingsChanges(QCoreApplication& application) {
    application.installNativeEventFilter(new RegionalSettingsFilter(&application));
}

// Linked into a program, ends its event loop as soon as a top-level window has been painted for
// the first time, so that the process's whole run, measured from outside, is its start-up to
// the first show. It hooks in when the application object is constructed, which leaves the
// program's own main block untouched.

#include <QCoreApplication>
#include <QEvent>
#include <QObject>
#include <QTimer>
#include <QWidget>

namespace {

class FirstPaintQuitter : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (!quitting_ && event->type() == QEvent::Paint && watched->isWidgetType() &&
            static_cast<QWidget*>(watched)->isWindow()) {
            quitting_ = true;
            // Queued: the paint this event starts still completes first.
            QTimer::singleShot(0, QCoreApplication::instance(), &QCoreApplication::quit);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool quitting_ = false;
};

void InstallFirstPaintQuitter() {
    QCoreApplication* application = QCoreApplication::instance();
    application->installEventFilter(new FirstPaintQuitter(application));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(InstallFirstPaintQuitter)

#include "WindowPlacement.h"

#include "OnScreen.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QMetaEnum>
#include <QScreen>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <chrono>

namespace {

// How long after the window is first shown it is kept at its place where no window manager
// reports a frame: longer than a window manager takes to frame it, shorter than a user takes
// to move it.
constexpr std::chrono::milliseconds PlacingTime{3000};

Q_LOGGING_CATEGORY(placementLog, "genlesme.placement", QtWarningMsg)

} // namespace

WindowPlacement* WindowPlacement::Attach(QWidget* window, QPoint designedPlace) {
    return new WindowPlacement(window, designedPlace);
}

WindowPlacement::WindowPlacement(QWidget* window, QPoint designedPlace)
    : QObject(window), window_(window), designedPlace_(designedPlace) {
    window_->move(designedPlace_);
    window_->installEventFilter(this);
}

bool WindowPlacement::eventFilter(QObject* watched, QEvent* event) {
    if (watched != window_) {
        return false;
    }
    if (event->type() == QEvent::Move) {
        const QRect frame = window_->frameGeometry();
        qCDebug(placementLog, "moved: frame at %d,%d", frame.x(), frame.y());
    }
    if (state_ == State::Placed) {
        return false;
    }
    switch (event->type()) {
    case QEvent::Show:
        if (state_ == State::Unshown) {
            SetState(State::Placing);
            QTimer::singleShot(PlacingTime, this, [this] {
                if (state_ == State::Placing) {
                    SetState(State::Unframed);
                    // Qt may have read the frame before the window manager put it around the
                    // window (on a loaded machine), and reads it again only when the window
                    // manager next reports the window's geometry: asked for the same place, it
                    // does, and the frame is then placed (KeepOnScreen).
                    if (QWindow* handle = window_->windowHandle()) {
                        handle->setFramePosition(handle->framePosition());
                    }
                }
            });
        }
        KeepOnScreen();
        break;
    case QEvent::Move:
        if (window_->isVisible()) {
            KeepOnScreen();
        }
        break;
    case QEvent::Paint:
    case QEvent::WindowActivate:
        // By the first paint or activation the frame is known. The check runs after the event,
        // as moving inside a paint would not do.
        QMetaObject::invokeMethod(this, &WindowPlacement::KeepOnScreen, Qt::QueuedConnection);
        break;
    default:
        break;
    }
    return false;
}

void WindowPlacement::KeepOnScreen() {
    const QScreen* display = window_->screen();
    if ((state_ != State::Placing && state_ != State::Unframed) || display == nullptr ||
        (window_->windowState() &
         (Qt::WindowMinimized | Qt::WindowMaximized | Qt::WindowFullScreen)) != 0) {
        return;
    }
    const QRect frame = window_->frameGeometry();
    if (frame.width() < window_->width() || frame.height() < window_->height()) {
        return; // a frame in the making
    }
    const bool framed = frame.size() != window_->size();
    if (!framed && state_ == State::Unframed) {
        return; // a move by the user
    }
    if (framed) {
        SetState(State::Placed);
    }
    const QPoint place = PlaceWhollyOnScreen(QRect(designedPlace_, frame.size()), *display);
    if (place != frame.topLeft()) {
        window_->move(place);
    }
}

void WindowPlacement::SetState(State state) {
    if (state == state_) {
        return;
    }
    state_ = state;
    const QRect frame = window_->frameGeometry();
    qCInfo(placementLog, "%s: frame %dx%d at %d,%d",
           QMetaEnum::fromType<State>().valueToKey(static_cast<int>(state)), frame.width(),
           frame.height(), frame.x(), frame.y());
    emit stateChanged(state);
}

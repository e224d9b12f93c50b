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

// How often a framed window is moved to its place before the window manager's place stands: a
// window manager may keep a window where it chooses (a tiling one, one that keeps windows off
// its panels), and asking again would only fight it. The frame's first reports, as the window
// manager puts it around the window and then places it, take up to two of these.
constexpr int MaxFramedMoves = 5;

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
        const QRect frame = Frame();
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
    const QRect frame = Frame();
    if (frame.width() < window_->width() || frame.height() < window_->height()) {
        return; // a frame in the making
    }
    const bool framed = frame.size() != window_->size();
    if (!framed && state_ == State::Unframed) {
        return; // a move by the user
    }
    const QPoint place = PlaceWhollyOnScreen(QRect(designedPlace_, frame.size()), *display);
    if (place == frame.topLeft()) {
        if (framed) {
            SetState(State::Placed);
        }
        return;
    }
    // The window manager places the frame as it maps the window and may still move it after
    // Qt has first reported it: the placing ends only once the frame is seen at its place.
    if (framed && ++framedMoves_ > MaxFramedMoves) {
        SetState(State::Placed);
        return;
    }
    // The widget's move would add the frame it last knew to reach the client area's place; the
    // platform window asks the window manager for the frame's place itself.
    if (QWindow* handle = window_->windowHandle()) {
        handle->setFramePosition(place);
    } else {
        window_->move(place);
    }
}

QRect WindowPlacement::Frame() const {
    // The widget's own frame geometry is brought up to date only when its client area moves,
    // and a window manager that frames the window where it stands does not move it: the
    // platform window reads the frame as the window manager makes it.
    if (const QWindow* handle = window_->windowHandle()) {
        return handle->frameGeometry();
    }
    return window_->frameGeometry();
}

void WindowPlacement::SetState(State state) {
    if (state == state_) {
        return;
    }
    state_ = state;
    const QRect frame = Frame();
    qCInfo(placementLog, "%s: frame %dx%d at %d,%d",
           QMetaEnum::fromType<State>().valueToKey(static_cast<int>(state)), frame.width(),
           frame.height(), frame.x(), frame.y());
    emit stateChanged(state);
}

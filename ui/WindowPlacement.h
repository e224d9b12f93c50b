#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

class QWidget;

// Keeps a top-level window wholly inside the available area of its screen (the screen less
// panels and docks): at its designed place where the frame fits there, else at the nearest place
// where it does. A window manager frames the window only after it is shown, so the place is
// reckoned from the designed one and the frame's size, and checked on each move, paint and
// activation until the frame is known and placed. Where no frame comes within PlacingTime, a
// move by the user stands; a frame reported later is still placed once.
//
// Each change of state is announced by stateChanged and logged to "genlesme.placement" at info
// level, so that a script driving the real window knows when it stands where it will stay.
class WindowPlacement : public QObject {
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)

public:
    enum class State {
        Unshown,  // not shown yet
        Placing,  // shown: kept at its place on each move, paint and activation
        Unframed, // no frame reported in PlacingTime: moves stand, a later frame is placed
        Placed,   // the frame is known and was placed: placing has ended
    };
    Q_ENUM(State)

    // Attaches to `window`, which owns the placing object, and moves it to `designedPlace`.
    static WindowPlacement* Attach(QWidget* window, QPoint designedPlace);

    [[nodiscard]] State state() const { return state_; }

signals:
    void stateChanged(WindowPlacement::State state);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    WindowPlacement(QWidget* window, QPoint designedPlace);

    void KeepOnScreen();
    void SetState(State state);
    [[nodiscard]] QRect Frame() const;

    QWidget* window_;
    QPoint designedPlace_;
    State state_ = State::Unshown;
    int framedMoves_ = 0;
};

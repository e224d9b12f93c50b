#pragma once

#include <QObject>
#include <QPoint>
#include <QRect>

class QWidget;

// Keeps a top-level window at its designed place where the whole frame fits into the available
// area of its screen (the screen less panels and docks), and elsewhere (a small screen, a large
// scaling factor) at the place nearest to it where the frame lies wholly inside.
//
// A window manager frames the window only after it is shown, and while it does so Qt may
// briefly report positions relative to the frame: so the place is reckoned from the designed
// one and the frame's size alone, with the client area standing for the frame until the frame
// is known, and checked again on each move, paint and activation. The placing ends once the
// frame is known and at its place. Where no frame is reported PlacingTime after the window is
// first shown (no window manager, or one that adds no frame), a move by the user stands from
// then on; a frame reported later still is placed once: a window manager frames a window before
// its user can move it, and on a loaded machine the program may learn of the frame only after
// that time (it then asks the window manager for it once more).
//
// Each change of the state is announced by stateChanged, and written to the logging category
// "genlesme.placement" at the level info (off unless QT_LOGGING_RULES asks for it), so that a
// script driving the real window knows when the window stands where it is going to stay.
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

#!/usr/bin/env bash
# Where the real window stands under Xvfb, with and without a window manager: without one (or
# with one that adds no frame) the window is kept on its screen when first shown, at its
# designed place where it fits, and a later move by the user stands; with Openbox at a scaling
# factor of 1.5 the whole frame lies on the screen, on a large and on a small screen.
# Usage: window_placement.sh path/to/genlesme
# Needs xvfb-run, openbox, xdotool, xwininfo and xprop.
set -euo pipefail
source "$(dirname "$0")/../common/x_session.sh"

program=$(realpath "$1")

if [ -z "${GENLESME_INSIDE_XVFB:-}" ]; then
    GENLESME_INSIDE_XVFB=1 exec timeout 180 xvfb-run -a \
        -s '-screen 0 1024x768x24 -screen 1 640x400x24 -screen 2 640x480x24' "$0" "$program"
fi

XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
export QT_QPA_PLATFORM=xcb LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8 LANGUAGE=
display=${DISPLAY%.*}
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT

failures=0
fail() {
    echo "window_placement: FAIL: $*" >&2
    failures=$((failures + 1))
}
pass() {
    echo "window_placement: ok: $*"
}
expect() { # expect WHAT ACTUAL EXPECTED
    if [ "$2" = "$3" ]; then pass "$1"; else fail "$1: '$2', expected '$3'"; fi
}

# Sets x, y, width and height to the geometry of the window's frame: its parent where a window
# manager has framed it, else the window itself.
frame_of() {
    local id=$1 parent root
    root=$(xwininfo -id "$1" -tree | awk '/Root window id:/ {print $4; exit}')
    parent=$(xwininfo -id "$1" -tree | awk '/Parent window id:/ {print $4; exit}')
    [ "$parent" != "$root" ] && id=$parent
    eval "$(xwininfo -id "$id" | awk '/Absolute upper-left X:/ {print "x=" $4}
        /Absolute upper-left Y:/ {print "y=" $4} /Width:/ {print "width=" $2}
        /Height:/ {print "height=" $2}')"
}

# frame_is GEOMETRY: whether the window's frame is at "X,Y WIDTHxHEIGHT".
frame_is() {
    frame_of "$window"
    [ "$x,$y ${width}x$height" = "$1" ]
}
# frame_on_screen WIDTH HEIGHT: whether the window's whole frame lies on the screen.
frame_on_screen() {
    frame_of "$window"
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le "$1" ] && [ $((y + height)) -le "$2" ]
}
moves_seen() {
    grep -c '^genlesme.placement: moved:' "$log" || true
}
more_moves_seen_than() {
    [ "$(moves_seen)" -gt "$1" ]
}
# move_window X Y: moves the window as a user does and waits until the program has seen it.
move_window() {
    local seen
    seen=$(moves_seen)
    xdotool windowmove --sync "$window" "$1" "$2" 2>/dev/null || true
    wait_until 5 more_moves_seen_than "$seen" || true
}

start() { # start SCREEN [VARIABLE=VALUE...]: sets pid, window and log
    local screen=$1
    shift
    log=$(mktemp -p "$XDG_RUNTIME_DIR")
    env DISPLAY="$display.$screen" QT_LOGGING_RULES="$placement_log_rules" "$@" "$program" \
        2>"$log" &
    pid=$!
    pids+=("$pid")
    window=$(DISPLAY=$display.$screen wait_for_window '^Kapal') || {
        echo "window_placement: no window was mapped on screen $screen" >&2
        exit 1
    }
    # The program says when its placing has ended: from then on a move stands.
    wait_for_placing "$log" || {
        echo "window_placement: the window did not report the end of its placing" >&2
        cat "$log" >&2
        exit 1
    }
}
stop() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# --- No window manager: placed when first shown, then moved by the user. -------------------
export DISPLAY=$display.0
start 0
wait_until 5 frame_is "413,222 313x217" || true
expect "without a window manager: designed place" "$x,$y ${width}x$height" "413,222 313x217"
for place in "100 100" "900 700" "0 0"; do
    read -r px py <<<"$place"
    move_window "$px" "$py"
    frame_of "$window"
    expect "without a window manager: moved to $px,$py and stays" "$x,$y" "$px,$py"
done
stop

export DISPLAY=$display.1
start 1
wait_until 5 frame_is "$((640 - 313)),$((400 - 217)) 313x217" || true
expect "without a window manager: on a 640x400 screen" "$x,$y" "$((640 - 313)),$((400 - 217))"
move_window 20 30
frame_of "$window"
expect "without a window manager: moved on the small screen and stays" "$x,$y" "20,30"
stop

# --- Openbox at a scaling factor of 1.5: the whole frame on the screen. -------------------
for screen in 0 2; do
    DISPLAY=$display.$screen openbox --sm-disable >/dev/null 2>&1 &
    pids+=($!)
    DISPLAY=$display.$screen wait_for_window_manager || true
done
for screen in 0 2; do
    export DISPLAY=$display.$screen
    read -r screen_width screen_height < <(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
    start "$screen" QT_SCALE_FACTOR=1.5
    # The window manager answers the last move of the placing in its own time.
    if wait_until 5 frame_on_screen "$screen_width" "$screen_height"; then
        pass "scale 1.5: frame ${width}x$height at $x,$y within ${screen_width}x$screen_height"
    else
        fail "scale 1.5: frame ${width}x$height at $x,$y exceeds ${screen_width}x$screen_height"
    fi
    stop
done

# --- Openbox: a move by the user stands as well. ------------------------------------------
export DISPLAY=$display.0
start 0
move_window 50 60
frame_of "$window"
moved="$x,$y"
frame_of "$window"
expect "with Openbox: a move stands" "$x,$y" "$moved"
[ "$moved" != "413,222" ] || fail "with Openbox: the window did not move"
stop

if [ "$failures" -ne 0 ]; then
    echo "window_placement: $failures check(s) failed" >&2
    exit 1
fi
echo "window_placement: all checks passed"

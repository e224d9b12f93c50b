#!/usr/bin/env bash
# Starts the real program under a virtual X display with a window manager, checks that its
# window is mapped with its caption, closes it the ways a user does (Alt+F4, the close button of
# the frame, the window menu) and checks that each run ends with exit status 0. Given a second
# program, one whose stored style is broken, checks that it shows the failure in a box and ends
# with exit status 1 once the box is closed.
# Usage: window_lifecycle.sh path/to/genlesme [path/to/broken-style-program]
# Needs xvfb-run, openbox, xdotool, xprop and xwininfo.
set -euo pipefail
source "$(dirname "$0")/../common/x_session.sh"

program=$(realpath "$1")
broken=${2:+$(realpath "$2")}
caption='Kapalı Genleşme Deposu Hesabı'

if [ -z "${GENLESME_INSIDE_XVFB:-}" ]; then
    GENLESME_INSIDE_XVFB=1 exec timeout 120 \
        xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$program" ${broken:+"$broken"}
fi

XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
unset QT_QPA_PLATFORM
export QT_QPA_PLATFORM=xcb

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT
# The window manager is ready once it has claimed the root window.
wait_for_window_manager || true

fail() {
    echo "window_lifecycle: $*" >&2
    exit 1
}

close_with_alt_f4() {
    xdotool windowactivate --sync "$1"
    xdotool key --clearmodifiers alt+F4
}

# The close button is the rightmost button of the frame's title bar.
close_with_button() {
    local frame x y width
    frame=$(xwininfo -id "$1" -tree | awk '/Parent window id:/ {print $4; exit}')
    eval "$(xwininfo -id "$frame" | awk '/Absolute upper-left X:/ {print "x=" $4}
        /Absolute upper-left Y:/ {print "y=" $4} /Width:/ {print "width=" $2}')"
    xdotool mousemove --sync $((x + width - 10)) $((y + 10)) click 1
}

# The window menu (Alt+Space), then its last entry, "Close". The window manager's menus are
# windows of its own, mapped on the root without a frame.
close_with_window_menu() {
    local shown
    xdotool windowactivate --sync "$1"
    shown=$(root_windows_shown)
    xdotool key --clearmodifiers alt+space
    wait_until 5 more_root_windows_shown_than "$shown" || fail "window_menu: no menu opened"
    xdotool key Up Return
}

for method in alt_f4 button window_menu; do
    log=$(mktemp -p "$XDG_RUNTIME_DIR")
    QT_LOGGING_RULES="$placement_log_rules" "$program" 2>"$log" &
    pid=$!
    window=$(wait_for_window '^Kapal') || fail "$method: no window was mapped"
    name=$(xdotool getwindowname "$window")
    [ "$name" = "$caption" ] || fail "$method: caption is '$name', not '$caption'"
    # Framed and placed, so that the frame's button and the window manager's keys reach it.
    wait_for_placing "$log" || fail "$method: the window did not report the end of its placing"
    "close_with_$method" "$window"
    wait_for_exit "$pid" || fail "$method: the program did not end after closing"
    [ "$status" -eq 0 ] || fail "$method: exit status $status"
    echo "window_lifecycle: $method: mapped as '$name', closed, exit status 0"
done

if [ -n "$broken" ]; then
    "$broken" 2>/dev/null &
    pid=$!
    # The box is captioned with the application's title, the executable's name.
    box=$(wait_for_window "^$(basename "$broken")\$") || fail "broken style: no message box"
    # Active, the box takes the key (windowactivate waits for the window manager to say so).
    xdotool windowactivate --sync "$box"
    xdotool key Return
    wait_for_exit "$pid" || fail "broken style: the program did not end after the message"
    [ "$status" -eq 1 ] || fail "broken style: exit status $status, expected 1"
    echo "window_lifecycle: broken style: message box shown, exit status 1"
fi

#!/usr/bin/env bash
# Runs the window program where no display is named (as over ssh without X forwarding): it must
# end with exit status 1 and one line on standard error that names DISPLAY and WAYLAND_DISPLAY,
# not with Qt's abort. With QT_QPA_PLATFORM=offscreen it needs no display and shows its window.
# A display that is named but does not answer is reported in the same way.
# Usage: expect_no_display.sh path/to/genlesme
set -uo pipefail
source "$(dirname "$0")/../common/x_session.sh"

program=$1
failures=0
fail() {
    echo "expect_no_display: FAIL: $*" >&2
    failures=$((failures + 1))
}

for platform in "" xcb wayland "wayland;xcb"; do
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM="$platform" \
        timeout 30 "$program" 2>&1 >/dev/null)
    status=$?
    [ "$status" -eq 1 ] || fail "QT_QPA_PLATFORM='$platform': exit status $status, expected 1"
    [ "$(wc -l <<<"$output")" -eq 1 ] || fail "QT_QPA_PLATFORM='$platform': not one line: $output"
    [[ "$output" == "$(basename "$program"): no display is available"*DISPLAY*WAYLAND_DISPLAY* ]] ||
        fail "QT_QPA_PLATFORM='$platform': message '$output'"
done

# A display that is named but does not answer (a DISPLAY left over from an ssh session, a server
# that has gone): the same one line, naming what was tried, instead of Qt's abort. The X display
# number and the port are ones no server can hold here; the Wayland socket is a file left by a
# server that has ended.
runtime=$(mktemp -d)
trap 'rm -rf "$runtime"' EXIT
python3 -c 'import socket, sys; socket.socket(socket.AF_UNIX).bind(sys.argv[1])' "$runtime/wayland-9"
unused=$(python3 -c 'import socket; s = socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')
while IFS='|' read -r platform display wayland expected; do
    output=$(env -u DISPLAY -u WAYLAND_DISPLAY ${display:+DISPLAY="$display"} \
        ${wayland:+WAYLAND_DISPLAY="$wayland"} XDG_RUNTIME_DIR="$runtime" \
        QT_QPA_PLATFORM="$platform" timeout 30 "$program" 2>&1 >/dev/null)
    status=$?
    what="QT_QPA_PLATFORM='$platform' DISPLAY='$display' WAYLAND_DISPLAY='$wayland'"
    [ "$status" -eq 1 ] || fail "$what: exit status $status, expected 1"
    [ "$(wc -l <<<"$output")" -eq 1 ] || fail "$what: not one line: $output"
    [ "$output" = "$(basename "$program"): $expected" ] || fail "$what: message '$output'"
done <<CASES
|:4093||cannot reach the display named by DISPLAY=:4093: no display server answers
xcb|unix:4093.0||cannot reach the display named by DISPLAY=unix:4093.0: no display server answers
|127.0.0.1:$((unused - 6000))||cannot reach the display named by DISPLAY=127.0.0.1:$((unused - 6000)): no display server answers
wayland||wayland-9|cannot reach the display named by WAYLAND_DISPLAY=wayland-9: no display server answers
||$runtime/wayland-9|cannot reach the display named by WAYLAND_DISPLAY=$runtime/wayland-9: no display server answers
|:4093|wayland-8|cannot reach the display named by WAYLAND_DISPLAY=wayland-8 or DISPLAY=:4093: no display server answers
xcb||wayland-9|no display is available: QT_QPA_PLATFORM=xcb needs DISPLAY (X11), which is not set
CASES

# Offscreen, the program shows its window (its placing says so) and is still running then.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen \
    QT_LOGGING_RULES="$placement_log_rules" "$program" >/dev/null 2>"$runtime/offscreen.log" &
offscreen=$!
if ! wait_until 30 grep -qE '^genlesme.placement: [A-Za-z]+:' "$runtime/offscreen.log"; then
    fail "offscreen without a display: no window shown: $(head -n 3 "$runtime/offscreen.log")"
fi
kill -0 "$offscreen" 2>/dev/null || fail "offscreen without a display: the program has ended"
kill "$offscreen" 2>/dev/null
wait "$offscreen" 2>/dev/null

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "expect_no_display: no display, or none answering, reported with exit status 1; offscreen the window shows"

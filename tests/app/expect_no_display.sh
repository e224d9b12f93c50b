#!/usr/bin/env bash
# Runs the window program where no display is named (as over ssh without X forwarding): it must
# end with exit status 1 and one line on standard error that names DISPLAY and WAYLAND_DISPLAY,
# not with Qt's abort. With QT_QPA_PLATFORM=offscreen it needs no display and starts as always.
# Usage: expect_no_display.sh path/to/genlesme
set -uo pipefail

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

# Offscreen, the program runs until stopped.
env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM=offscreen timeout 3 "$program" >/dev/null 2>&1
status=$?
[ "$status" -eq 124 ] || fail "offscreen without a display: exit status $status, expected to run"

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "expect_no_display: no display reported with exit status 1; offscreen still starts"

# Waiting helpers for the scripts that drive the real window (under Xvfb, or offscreen); sourced,
# not run.

# Waits up to five seconds for the window manager to claim the root window of $DISPLAY.
wait_for_window_manager() {
    for _ in $(seq 50); do
        xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && return 0
        sleep 0.1
    done
    return 1
}

# wait_for_window NAME [SECONDS]: waits (ten seconds unless told) for a visible window whose
# name matches; prints its id.
wait_for_window() {
    local id
    for _ in $(seq $((${2:-10} * 10))); do
        id=$(xdotool search --onlyvisible --name "$1" 2>/dev/null | head -n 1 || true)
        if [ -n "$id" ]; then
            echo "$id"
            return 0
        fi
        sleep 0.1
    done
    return 1
}

# no_window_named NAME: whether no visible window's name matches (a box has closed).
no_window_named() {
    ! xdotool search --onlyvisible --name "$1" >/dev/null 2>&1
}

# The windows shown on the root, framed or not (a window manager's menu, a popup menu under
# wine, which names neither).
root_windows_shown() {
    xwininfo -root -children | awk '/^ +0x/ {print $1}' | while read -r id; do
        xwininfo -id "$id" | grep -q 'Map State: IsViewable' && echo "$id"
    done | wc -l
}
more_root_windows_shown_than() {
    [ "$(root_windows_shown)" -gt "$1" ]
}

# wait_for_exit PID [SECONDS]: waits (ten seconds unless told) for the process to end and sets
# `status` to its exit status; kills it when it does not end.
wait_for_exit() {
    local pid=$1
    for _ in $(seq $((${2:-10} * 10))); do
        if ! kill -0 "$pid" 2>/dev/null; then
            status=0
            wait "$pid" || status=$?
            return 0
        fi
        sleep 0.1
    done
    kill "$pid" 2>/dev/null || true
    return 1
}

# wait_until SECONDS COMMAND [ARGUMENTS...]: runs the command every tenth of a second until it
# succeeds, for at most the given seconds; fails when it never does. For the state a script is
# about to check: the check itself then says what differs.
wait_until() {
    local seconds=$1
    shift
    for _ in $(seq $((seconds * 10))); do
        "$@" && return 0
        sleep 0.1
    done
    "$@"
}

# The window's placing, as the program reports it with QT_LOGGING_RULES=$placement_log_rules
# to its standard error: a line "Placed: ..." once the frame is known and placed, "Unframed:
# ..." where no frame came in time (no window manager), "moved: frame at X,Y" for each move.
placement_log_rules='genlesme.placement.info=true;genlesme.placement.debug=true'
# wait_for_placing LOG [SECONDS]: waits (ten seconds unless told) until the placing has ended.
wait_for_placing() {
    wait_until "${2:-10}" grep -qE '^genlesme.placement: (Placed|Unframed):' "$1"
}

# copy_with KEYS...: puts a marker on the clipboard, presses the copy keys with the caller's
# `keys`, and prints the clipboard (without CRs) once it has changed; the marker, after five
# seconds, when there was nothing to copy.
clipboard_text() {
    xclip -o -selection clipboard 2>/dev/null | tr -d '\r' || true
}
clipboard_is() {
    [ "$(clipboard_text)" = "$1" ]
}
clipboard_is_not() {
    [ "$(clipboard_text)" != "$1" ]
}
copy_with() {
    local marker="(nothing copied)"
    # xclip stays behind to serve the marker: it must not hold the caller's output open.
    printf '%s' "$marker" | xclip -selection clipboard >/dev/null 2>&1
    wait_until 5 clipboard_is "$marker" || true
    keys "$@"
    wait_until 5 clipboard_is_not "$marker" || true
    clipboard_text
}

# wine_on_this_display: ends any wineserver left running (by programs started without a
# display, for one), so that the next wine program starts one whose desktop is on this display.
wine_on_this_display() {
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
}

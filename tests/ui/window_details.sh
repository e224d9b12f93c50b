#!/usr/bin/env bash
# The real program under Xvfb with a window manager, a Turkish locale and the accessibility
# bus, used as a user and a screen reader meet it (xdotool, xclip, AT-SPI): Qt's command-line
# options change nothing; the fields are announced by their labels; the edit menu is Turkish
# without dead shortcuts; a field takes over 32,767 characters, a paste stops at a line break,
# Alt with a digit types nothing; a Backspace leaves the selector without an item; the result
# shows from its start; the error box is an alert with a copyable message that fits the screen;
# the window keeps its designed place on a large screen and moves the least on a small one.
# Usage: window_details.sh path/to/genlesme
# Needs xvfb-run, dbus-launch, openbox, xdotool, xclip, xwininfo, xprop, at-spi2-core and
# python3-pyatspi.
set -euo pipefail
source "$(dirname "$0")/../common/x_session.sh"

program=$(realpath "$1")
here=$(dirname "$(realpath "$0")")
caption='Kapalı Genleşme Deposu Hesabı'
title=$(basename "$program")

if [ -z "${GENLESME_INSIDE_XVFB:-}" ]; then
    # Screen 0 is large, screen 1 smaller than the window's designed place needs.
    GENLESME_INSIDE_XVFB=1 exec timeout 300 xvfb-run -a \
        -s '-screen 0 1024x768x24 -screen 1 640x400x24' \
        dbus-launch --exit-with-session "$0" "$program"
fi

XDG_RUNTIME_DIR=$(mktemp -d)
export XDG_RUNTIME_DIR
export QT_QPA_PLATFORM=xcb QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
export LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8 LANGUAGE=
display=${DISPLAY%.*}
pids=()
trap 'kill "${pids[@]}" 2>/dev/null || true; rm -rf "$XDG_RUNTIME_DIR"' EXIT

for screen in 0 1; do
    DISPLAY=$display.$screen openbox --sm-disable >/dev/null 2>&1 &
    pids+=($!)
    DISPLAY=$display.$screen wait_for_window_manager || true
done
export DISPLAY=$display.0
# A Turkish Q keyboard, as the users have. Its dotted capital İ is on a key of its own: a keysym
# that the keyboard lacks, xdotool maps onto a spare key for a moment, and a program that reads
# the new mapping after xdotool has put the old one back types nothing.
setxkbmap -layout tr

failures=0
x=0 y=0 width=0 height=0 # set by geometry_of
fail() {
    echo "window_details: FAIL: $*" >&2
    failures=$((failures + 1))
}
pass() {
    echo "window_details: ok: $*"
}
# expect WHAT ACTUAL EXPECTED
expect() {
    if [ "$2" = "$3" ]; then pass "$1"; else fail "$1: '$2', expected '$3'"; fi
}

# Sets x, y, width and height to the geometry of a window, or of its frame ("frame").
geometry_of() {
    local id=$1
    if [ "${2:-}" = frame ]; then
        id=$(xwininfo -id "$1" -tree | awk '/Parent window id:/ {print $4; exit}')
    fi
    eval "$(xwininfo -id "$id" | awk '/Absolute upper-left X:/ {print "x=" $4}
        /Absolute upper-left Y:/ {print "y=" $4} /Width:/ {print "width=" $2}
        /Height:/ {print "height=" $2}')"
}

# framed_at_rest WINDOW: whether the window manager has framed the window (its parent is no
# longer the root window) and the frame lies on the screen, where the placing puts it.
framed_at_rest() {
    local root parent
    root=$(xwininfo -id "$1" -tree | awk '/Root window id:/ {print $4; exit}')
    parent=$(xwininfo -id "$1" -tree | awk '/Parent window id:/ {print $4; exit}')
    [ "$parent" != "$root" ] || return 1
    geometry_of "$1" frame
    local screen_width screen_height
    read -r screen_width screen_height < <(xwininfo -root | awk '/Width:/ {w=$2} /Height:/ {h=$2} END {print w, h}')
    [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le "$screen_width" ] &&
        [ $((y + height)) -le "$screen_height" ]
}

# accessible_field_is_not INDEX TEXT: whether text field INDEX (0 to 3) reads otherwise now.
accessible_field_is_not() {
    [ "$("$here/read_accessible.py" field "$title" "$1")" != "$2" ]
}

# The program's windows on the screen (the main window, an open menu or box).
windows_shown() {
    xdotool search --onlyvisible --pid "$pid" 2>/dev/null | wc -l
}
more_windows_shown_than() {
    [ "$(windows_shown)" -gt "$1" ]
}

# The controls' centres on the screen, as the window gives them to a screen reader: the text
# fields in the window's order, the selector, and the buttons by their captions.
declare -A at=()
read_places() {
    local role name centre fields=0
    at=()
    while IFS='|' read -r role name centre; do
        case $role in
        text)
            fields=$((fields + 1))
            at[Edit$fields]=$centre
            ;;
        "combo box") at[ComboBox1]=$centre ;;
        "push button")
            case $name in
            Hesapla) at[Button1]=$centre ;;
            Temizle) at[Button2]=$centre ;;
            esac
            ;;
        esac
    done < <("$here/read_accessible.py" places "$title")
    [ "${#at[@]}" -eq 7 ] || {
        echo "window_details: the window showed ${#at[@]} of its 7 controls: ${!at[*]}" >&2
        exit 1
    }
}

# Clicks and keys reach the program in the order they are sent: nothing waits between them, and
# a check waits for the state it reads (copy_with, wait_until). The X server moves the pointer
# before it takes the click that follows; xdotool's --sync would wait seconds for a pointer that
# is already there.
click() { # click CONTROL [BUTTON]
    local cx cy
    read -r cx cy <<<"${at[$1]}"
    xdotool mousemove "$cx" "$cy" click "${2:-1}"
}
keys() {
    # The pause between keys is for the keysyms xdotool maps onto a spare key for a moment (the
    # dotted capital İ): the program must read each mapping before the next replaces it.
    xdotool key --clearmodifiers --delay 40 "$@"
}
set_clipboard() { # set_clipboard SELECTION TEXT
    # xclip stays behind to serve the selection: keep it off the caller's output.
    printf '%s' "$2" | xclip -selection "$1" -i >/dev/null 2>&1
}
# The text of a field, read by selecting it with Home, Shift+End and copying with Ctrl+Insert.
field_text() {
    click "$1"
    copy_with Home shift+End ctrl+Insert
}
# Selects the field's whole text with the keys and pastes the clipboard over it.
paste_into() { # paste_into CONTROL TEXT
    set_clipboard clipboard "$2"
    click "$1"
    keys Home shift+End shift+Insert
}
# Clicks into the open error box's message and copies it whole with Ctrl+A, Ctrl+C.
message_text() { # message_text BOX
    local bx by
    geometry_of "$1"
    bx=$x by=$y
    # The message lies right of the error icon, at the top of the box.
    xdotool mousemove $((bx + 70)) $((by + 18)) click 1
    copy_with ctrl+a ctrl+c
    [ -n "${GENLESME_SCREENSHOTS:-}" ] && import -window root "$GENLESME_SCREENSHOTS/box-$(date +%s%N).png"
}

start() { # start [ARGUMENTS...]: starts the program, sets window and the controls' places
    local log
    log=$(mktemp -p "$XDG_RUNTIME_DIR")
    QT_LOGGING_RULES="$placement_log_rules" "$program" "$@" 2>"$log" &
    pid=$!
    pids+=("$pid")
    window=$(wait_for_window '^Kapal') || {
        echo "window_details: no window was mapped" >&2
        exit 1
    }
    # Framed by the window manager and placed: the program says when.
    wait_for_placing "$log" || {
        echo "window_details: the window did not report the end of its placing" >&2
        exit 1
    }
    wait_until 5 framed_at_rest "$window" || true
    read_places
}
stop() {
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
}

# --- Start-up: Qt's own options on the command line change nothing; the designed place. -----
start -reverse -qwindowtitle Wrong -style windows -geometry 200x100+0+0
expect "caption despite -qwindowtitle" "$(xdotool getwindowname "$window")" "$caption"
geometry_of "$window" frame
expect "frame at its designed place despite -geometry" "$x,$y" "413,222"
geometry_of "$window"
expect "client size despite -geometry" "${width}x$height" "313x217"
# -reverse would mirror the layout: Edit1 would stand left of its label.
expect "left to right despite -reverse" "$(field_text Edit1)" "0"

# --- As a screen reader reads it. ---------------------------------------------------------
# The reader of the edit menu listens from now on, so that the program knows of it in time.
"$here/read_accessible.py" menu "$title" >"$XDG_RUNTIME_DIR/menu" 2>"$XDG_RUNTIME_DIR/reader" &
reader=$!
controls=$("$here/read_accessible.py" controls "$title")
expect "text fields announced by their labels" "$(grep -c '^text|' <<<"$controls")" 4
while IFS='|' read -r role name label; do
    case $role in
    text) expect "text field '${name%% *}...' named by its label" "$name" "$label" ;;
    "combo box") expect "selector labelled by" "${label%% *}" "Radyatör" ;;
    esac
done <<<"$controls"
# The captions alone, without the padding and colon that line the labels up on screen.
expect "label names" "$(cut -d'|' -f3 <<<"$controls" | paste -sd '/')" \
    "Kazan Kapasitesi (kW)/Kat Yüksekliği (mt)/Kat Adedi/Radyatör türü/Hacim (lt)"

# --- The fields' edit menu in Turkish, without shortcut hints. ----------------------------
shown=$(windows_shown)
click Edit1 3
wait_until 5 more_windows_shown_than "$shown" || fail "no edit menu opened"
keys Down
wait "$reader" || cat "$XDG_RUNTIME_DIR/reader" >&2
keys Escape
menu=$(paste -sd '/' "$XDG_RUNTIME_DIR/menu")
expect "edit menu" "${menu//&/}" "Geri al/Yinele/Kes/Kopyala/Yapıştır/Sil/Tümünü Seç"

# --- No length limit: 40,000 zeros and a 5, pasted, all read by the calculation. ----------
paste_into Edit1 "$(printf '0%.0s' $(seq 40000))5"
paste_into Edit2 3
paste_into Edit3 5
click Button1
wait_until 10 accessible_field_is_not 3 0 || true
expect "caret at the result's start" "$("$here/read_accessible.py" caret "$title")" 0
result=$(field_text Edit4)
case $result in
"4,8804 lt" | "4.8804 lt") pass "calculation read the whole 40,001 characters" ;;
*) fail "result '$result' after pasting 40,001 characters, expected 4,8804 lt" ;;
esac
expect "length of the pasted field" "$(field_text Edit1 | wc -c)" 40001

# --- A paste stops at its first line break; Alt with a digit types nothing. --------------
paste_into Edit2 $'34\r\n56'
expect "paste from the clipboard up to CR LF" "$(field_text Edit2)" "34"
set_clipboard primary $'7\n8'
click Edit3
keys End
click Edit3 2
expect "middle-click paste up to LF" "$(field_text Edit3)" "57"
click Edit1
keys End alt+7 alt+comma
expect "Alt with a digit and a comma" "$(field_text Edit1 | tail -c 3)" "005"

# --- The selector: Alt chords type nothing; the Turkish İ completes. -----------------------
click ComboBox1
keys End alt+j alt+7
expect "Alt chords into the selector" "$(field_text ComboBox1)" "Panel Radyatör"
click ComboBox1
# "d" completes to "döküm Dilimli Radyatör"; the dotted capital typed over all after "döküm D"
# must keep it. (With Shift, as xdotool gives a letter it maps for the occasion in small case;
# one such letter only, as each costs seconds.)
keys ctrl+a d Home Right Right Right Right Right Right Right shift+End shift+Iabovedot
expect "completion with the dotted capital İ" "$(field_text ComboBox1)" "döküm Dİlimli Radyatör"

# --- Backspace leaves no item selected, even after leaving the selector. ---------------------
click Button2
click ComboBox1
keys End x BackSpace Tab
click Button1
box=$(wait_for_window "^$title\$") || fail "no error box for the selector"
if [ -n "${box:-}" ]; then
    alert=$("$here/read_accessible.py" alert "$title")
    expect "error box announced as an alert" "$(head -n 1 <<<"$alert")" "alert|$title"
    expect "alert's description, spoken as it opens" "$(grep '^description|' <<<"$alert")" \
        "description|Lütfen radyatör türünü seçin."
    expect "alert's message" "$(grep -c '|Lütfen radyatör türünü seçin\.$' <<<"$alert")" 2
    expect "alert's button" "$(grep '^button|' <<<"$alert" | tr -d '&')" "button|Tamam"
    # By keyboard alone: Ctrl+C on "Tamam" copies the message; Tab reaches the message, where
    # the keys select part of it; Tab returns to "Tamam", which Return presses.
    expect "Ctrl+C in the box" "$(copy_with ctrl+c)" "Lütfen radyatör türünü seçin."
    expect "Tab to the message, part of it selected and copied" \
        "$(copy_with Tab ctrl+Home shift+Right shift+Right shift+Right ctrl+c)" "Lüt"
    keys Tab Return
    if ! wait_until 5 no_window_named "^$title\$"; then
        fail "Tab did not return to Tamam"
        keys Escape
    else
        pass "Tab back to Tamam, which closed the box"
    fi
    click Button1
    box=$(wait_for_window "^$title\$") || fail "no second error box for the selector"
    expect "selector without item" "$(message_text "$box")" "Lütfen radyatör türünü seçin."
    keys Escape
fi

# --- A NUL in a field reaches a screen reader as its picture, in the field and the message. --
printf '10\0000' | xclip -selection clipboard -i >/dev/null 2>&1
click Edit2
keys Home shift+End shift+Insert
wait_until 5 accessible_field_is_not 1 0 || true
expect "NUL in a field, as a screen reader reads it" "$("$here/read_accessible.py" field "$title" 1)" \
    "10␀0"
click Button1
box=$(wait_for_window "^$title\$") || fail "no error box for the NUL"
if [ -n "${box:-}" ]; then
    alert=$("$here/read_accessible.py" alert "$title")
    expect "NUL in the alert's description" "$(grep '^description|' <<<"$alert")" \
        "description|'10␀0' is not a valid floating point value."
    expect "NUL in the alert's message" "$(grep '^text|' <<<"$alert")" \
        "text|'10␀0' is not a valid floating point value."
    keys Escape
fi
paste_into Edit2 3
expect "result kept after the failure" "$(field_text Edit4)" "0"

# --- A very long message wraps on the screen and can be copied. --------------------------
# A screen reader is given the message itself, without the zero-width spaces at which the view
# may break the long word: in its text, the text its events announce and their caret offsets.
long=$(printf '1%.0s' $(seq 6000))x
long_message="'$long' is not a valid floating point value."
paste_into Edit2 "$long"
"$here/read_accessible.py" text-events "$title" "${#long_message}" >"$XDG_RUNTIME_DIR/events" &
events=$!
wait_until 30 grep -qx listening "$XDG_RUNTIME_DIR/events" || fail "no listener for the text events"
click Button1
box=$(wait_for_window "^$title\$") || fail "no error box for the long text"
if [ -n "${box:-}" ]; then
    expect "long message as a screen reader reads it" \
        "$("$here/read_accessible.py" alert "$title" | grep '^text|')" "text|$long_message"
    keys Tab ctrl+End
    wait "$events"
    announced=$(cat "$XDG_RUNTIME_DIR/events")
    if grep -qxF "insert|$long_message" <<<"$announced"; then
        pass "message inserted, as announced"
    else
        fail "message inserted, as announced: $(grep '^insert|' <<<"$announced" | cut -c1-80)"
    fi
    expect "caret at the message's end, as announced" "$(grep '^caret|' <<<"$announced" | tail -n 1)" \
        "caret|${#long_message}"
    expect "no zero-width space announced" "$(grep -c $'\u200b' <<<"$announced")" 0
    geometry_of "$box" frame
    if [ "$x" -ge 0 ] && [ "$y" -ge 0 ] && [ $((x + width)) -le 1024 ] &&
        [ $((y + height)) -le 768 ]; then
        pass "long message box within the screen (${width}x$height at $x,$y)"
    else
        fail "long message box ${width}x$height at $x,$y exceeds the 1024x768 screen"
    fi
    expect "long message copied whole" "$(message_text "$box")" \
        "'$long' is not a valid floating point value."
    keys Escape
fi
stop

# --- On a small screen the window moves the least needed to lie wholly on it. ----------------
DISPLAY=$display.1 start
geometry_of "$window" frame
expect "frame on a 640x400 screen" "$x,$y" "$((640 - width)),$((400 - height))"
stop

if [ "$failures" -ne 0 ]; then
    echo "window_details: $failures check(s) failed" >&2
    exit 1
fi
echo "window_details: all checks passed"

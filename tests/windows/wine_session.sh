#!/usr/bin/env bash
# The Windows programs under wine, inside a virtual X display with a window manager, with the
# Windows user locale Turkish (decimal separator ","):
# - the window opens with its caption; the first worked row typed in and "Hesapla" pressed
#   shows "97,608 lt"; Qt's edit menu is Turkish; an emptied field gives the error box with its
#   message and the button "Tamam", and leaves every field as it was; Ctrl+Alt+2 types nothing;
#   closing the window ends the process with status 0;
# - the installer installs both programs and the Start-menu entry silently, and its uninstaller
#   removes them again, leaving nothing behind (files, Start menu, registry).
# Fields are read through the clipboard (Ctrl+Insert copies in a field; Qt's message box copies
# its caption and text on Ctrl+C), since wine offers no accessibility bus.
# Usage: wine_session.sh GENLESME.EXE INSTALLER.EXE DECIMAL_SEPARATOR.EXE SCREENSHOT.png
# Expects WINEPREFIX to name a prefix made under a Turkish locale.
set -euo pipefail
source "$(dirname "$0")/../common/x_session.sh"

program=$(realpath "$1")
installer=$(realpath "$2")
separator_tool=$(realpath "$3")
screenshot=$4
caption='Kapalı Genleşme Deposu Hesabı'

if [ -z "${GENLESME_INSIDE_XVFB:-}" ]; then
    GENLESME_INSIDE_XVFB=1 exec timeout 600 \
        xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$program" "$installer" "$separator_tool" \
        "$screenshot"
fi

export LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8 WINEDEBUG=-all
: "${WINEPREFIX:?WINEPREFIX must name the Turkish prefix}"

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; wineserver -k 2>/dev/null || true' EXIT
wait_for_window_manager || true
wine_on_this_display

fail() {
    echo "wine_session: $*" >&2
    exit 1
}

# Presses keys. Wine takes each key into its own message queue: the pause between keys keeps a
# modifier's release from overtaking the key it goes with. After Menu, the keys that follow wait
# for the context menu to show.
keys() {
    local shown
    if [ "$1" = Menu ]; then
        shown=$(root_windows_shown)
        xdotool key --clearmodifiers Menu
        wait_until 5 more_root_windows_shown_than "$shown" || fail "no context menu opened"
        shift
    fi
    [ "$#" -eq 0 ] || xdotool key --clearmodifiers --delay 80 "$@"
}
# Ctrl+C in the active box until it copies: the box takes keys a moment after it shows.
box_copied() {
    box_text=$(copy_with ctrl+c)
    [ "$box_text" != "(nothing copied)" ]
}

# The field that has the focus, entered by keyboard so that its whole text is selected.
field_text() {
    copy_with ctrl+Insert
}

expect_equal() {
    [ "$2" = "$3" ] || fail "$1: '$2', expected '$3'"
    echo "wine_session: $1: '$2'"
}

# Tab order: Edit1, Edit2, Edit3, ComboBox1, Edit4, Button1, Button2.
# From the result field, Shift+Tab four times reaches the first input.
to_first_input_from_result() { keys shift+Tab shift+Tab shift+Tab shift+Tab; }
# "Hesapla" from the first input, and back to the result field.
press_calculate_from_first_input() { keys Tab Tab Tab Tab Tab space; }

wine_log=$WINEPREFIX/genlesme-window.log
WINEDEBUG=err+all wine "$program" 2>"$wine_log" &
pid=$!
window=$(wait_for_window '^Kapal' 60) || {
    kill -0 "$pid" 2>/dev/null && state="still running" || state="ended"
    fail "no window was mapped in 60 s (wine $state; its errors: $(tail -n 20 "$wine_log"))"
}
expect_equal caption "$(xdotool getwindowname "$window")" "$caption"
xdotool windowactivate --sync "$window"
# At start-up the caret is in the first field with "0" selected; it copies once the window
# takes keys, and typing replaces it.
first_field_ready() { [ "$(field_text)" = 0 ]; }
wait_until 2 first_field_ready || fail "the first field does not copy '0'"
xdotool type --delay 80 100
keys Tab
xdotool type --delay 80 3
keys Tab
xdotool type --delay 80 5
keys Tab Tab Tab space
keys shift+Tab
expect_equal "first worked row" "$(field_text)" "97,608 lt"

frame=$(xwininfo -id "$window" -tree | awk '/Parent window id:/ {print $4; exit}')
import -window "$frame" "$screenshot"
echo "wine_session: screenshot $screenshot"

# Qt's edit menu in Turkish: in the result field, "K" chooses "&Kopyala" (the English menu has
# no K), which copies the result.
copied=$(copy_with Menu k)
keys Escape
expect_equal "the edit menu's K (Kopyala) in the result field" "$copied" "97,608 lt"

# The first field emptied: the error box, captioned with the program's title.
to_first_input_from_result
keys Delete
press_calculate_from_first_input
box=$(wait_for_window '^genlesme$' 20) || fail "no error box"
xdotool windowactivate --sync "$box"
wait_until 2 box_copied || true
grep -qxF "'' is not a valid floating point value." <<<"$box_text" ||
    fail "error box reads: $box_text"
# Its one button is Qt's, in Turkish.
grep -qE '^Tamam *$' <<<"$box_text" || fail "the error box's button is not 'Tamam': $box_text"
echo "wine_session: error box captioned 'genlesme': '' is not a valid floating point value." \
    "with the button 'Tamam'"
keys Return
wait_until 10 no_window_named '^genlesme$' || fail "Return did not close the error box"
xdotool windowactivate --sync "$window"
# The focus is back on "Hesapla"; the fields keep what they held.
keys shift+Tab
expect_equal "result after the error" "$(field_text)" "97,608 lt"
keys shift+Tab shift+Tab
expect_equal "storeys after the error" "$(field_text)" "5"
keys shift+Tab
expect_equal "storey height after the error" "$(field_text)" "3"
keys shift+Tab
expect_equal "capacity after the error" "$(field_text)" "(nothing copied)"

# Ctrl+Alt with a key that the keyboard layout maps nothing to under AltGr types nothing, as
# in a Windows edit.
xdotool type --delay 80 5
keys End ctrl+alt+2 shift+Home
expect_equal "5, End, Ctrl+Alt+2 in the capacity field" "$(field_text)" "5"

xdotool windowactivate --sync "$window"
keys alt+F4
wait_for_exit "$pid" 20 || fail "the program did not end after closing"
[ "$status" -eq 0 ] || fail "exit status $status after closing"
echo "wine_session: closed, exit status 0"

# --- The installer ------------------------------------------------------------------------------
drive_c=$WINEPREFIX/drive_c
install_dir="$drive_c/Program Files/Genleşme"
start_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Genleşme"
registry_keys() {
    # reg.exe writes in the console's code page; only the ASCII part of the name is compared.
    { wine reg query 'HKLM\Software' 2>/dev/null
        wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null
    } | tr -d '\r' | grep -a -i 'genle' || true
}

wine "$installer" /S
wineserver -w
for file in "$install_dir/bin/genlesme.exe" "$install_dir/bin/genlesme-cli.exe" \
    "$install_dir/Uninstall.exe" "$start_menu/Genleşme.lnk"; do
    [ -f "$file" ] || fail "installer: ${file#"$drive_c/"} is missing"
done
[ -n "$(registry_keys)" ] || fail "installer: no registry entries"
echo "wine_session: installed: $(cd "$install_dir" && find . -type f | sort | tr '\n' ' ')" \
    "and the Start-menu entry Genleşme"
[ "$(wine "$install_dir/bin/genlesme-cli.exe" --separator , 100 3 5 panel | tr -d '\r')" = \
    "97,608 lt" ] || fail "the installed genlesme-cli.exe does not compute"

wine "$install_dir/Uninstall.exe" /S
# The uninstaller copies itself away and goes on from there; the server ends with it.
wineserver -w
left=$(find "$drive_c" -iname '*genle*' -printf '%P\n')
[ -z "$left" ] || fail "uninstaller left files: $left"
left=$(registry_keys)
[ -z "$left" ] || fail "uninstaller left registry keys: $left"
echo "wine_session: uninstalled, nothing left behind"

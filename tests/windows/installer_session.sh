#!/usr/bin/env bash
# The installer as a user on a Turkish Windows goes through it, under wine inside a virtual X
# display with a window manager:
# - Enter on each page installs: welcome, folder, Start-menu folder, finish; no licence page to
#   accept. Each page is saved as a screenshot (installer-1.png, ...);
# - the Start-menu entry of the uninstaller is named in Turkish;
# - Add/Remove Programs has the folder and the size, and NoModify and NoRepair as DWORDs;
# - run again, the installer asks in Turkish whether to remove the installed version, and says
#   in Turkish when that fails; in English on a system in another language; the silent
#   uninstaller then leaves nothing behind.
# Message boxes are read by WINDOW_TEXT.EXE (window_text.cpp): wine's do not copy their text.
# Usage: installer_session.sh INSTALLER.EXE WINDOW_TEXT.EXE SCREENSHOT_DIR
# Expects WINEPREFIX to name a prefix made under a Turkish locale.
set -euo pipefail
source "$(dirname "$0")/../common/x_session.sh"

installer=$(realpath "$1")
window_text=$(realpath "$2")
screenshots=$(realpath "$3")

if [ -z "${GENLESME_INSIDE_XVFB:-}" ]; then
    GENLESME_INSIDE_XVFB=1 exec timeout 600 \
        xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$installer" "$window_text" "$screenshots"
fi

export LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8 WINEDEBUG=-all
: "${WINEPREFIX:?WINEPREFIX must name the Turkish prefix}"
mkdir -p "$screenshots"

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; wineserver -k 2>/dev/null || true' EXIT
wait_for_window_manager || true

fail() {
    echo "installer_session: $*" >&2
    exit 1
}

drive_c=$WINEPREFIX/drive_c
install_dir="$drive_c/Program Files/Genleşme"
start_menu="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs/Genleşme"
caption='^Genleşme Kurulumu ?$'

# The frame of the installer's window, with its caption, as a PNG.
shoot() {
    local window frame
    window=$(wait_for_window "$caption" 20) || fail "no installer window for $1"
    frame=$(xwininfo -id "$window" -tree | awk '/Parent window id:/ {print $4; exit}')
    import -window "$frame" "$screenshots/$1"
}

# Presses Enter in the installer's window once it is shown, after a screenshot of the page.
next_page() {
    local window
    sleep 1.5
    shoot "$1"
    window=$(wait_for_window "$caption" 20) || fail "no installer window for $1"
    xdotool windowactivate --sync "$window" key --clearmodifiers Return
}

# The texts of the message box, once it is shown, one line each.
message_text() {
    wait_for_window "$caption" 20 >/dev/null || fail "no message box"
    sleep 1
    wine "$window_text" 'Genleşme Kurulumu' | tr -d '\r'
}

# --- Installing, page by page ---------------------------------------------------------------------
wine "$installer" &
pid=$!
next_page installer-1.png # welcome
next_page installer-2.png # installation folder
next_page installer-3.png # Start-menu folder; Enter installs
sleep 2
next_page installer-4.png # finished
wait_for_exit "$pid" 30 ||
    fail "the installer is still open after welcome, folder, Start menu and finish (a page more?)"
for file in "$install_dir/bin/genlesme-cli.exe" "$install_dir/Uninstall.exe" \
    "$start_menu/Genleşme'yi Kaldır.lnk"; do
    [ -f "$file" ] || fail "installed: ${file#"$drive_c/"} is missing ($(ls "$start_menu"))"
done
[ ! -e "$start_menu/Uninstall.lnk" ] || fail "the Start menu has an English 'Uninstall' entry"
echo "installer_session: Enter on welcome, folder, Start menu and finish installed; the" \
    "Start menu has $(cd "$start_menu" && ls | tr '\n' ' ')"

# --- Add/Remove Programs ---------------------------------------------------------------------------
entry=$(wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Genleşme' |
    tr -d '\r')
value() { LC_ALL=C awk -v name="$1" '$1 == name {print $2, $3; exit}' <<<"$entry"; }
[ "$(value NoModify)" = 'REG_DWORD 0x1' ] || fail "NoModify: $(value NoModify)"
[ "$(value NoRepair)" = 'REG_DWORD 0x1' ] || fail "NoRepair: $(value NoRepair)"
size=$(value EstimatedSize)
kib=$(du -sk "$install_dir" | cut -f1)
[[ $size =~ ^REG_DWORD\ 0x([0-9a-f]+)$ ]] && [ $((16#${BASH_REMATCH[1]})) -ge $((kib / 2)) ] &&
    [ $((16#${BASH_REMATCH[1]})) -le $((kib * 2)) ] || fail "EstimatedSize: $size for $kib KiB"
# reg.exe writes in the console's code page: only the ASCII part of the folder is compared.
LC_ALL=C grep -aqE '^ +InstallLocation +REG_SZ +C:\\Program Files\\Genle.+me$' <<<"$entry" ||
    fail "InstallLocation: $(grep -a InstallLocation <<<"$entry")"
echo "installer_session: Add/Remove Programs: NoModify and NoRepair DWORD 1, EstimatedSize" \
    "$((16#${BASH_REMATCH[1]})) KiB, InstallLocation"

# --- Installing over it ------------------------------------------------------------------------------
# The installed version's uninstaller gone, the question and the failure, both in Turkish.
mv "$install_dir/Uninstall.exe" "$install_dir/Uninstall.exe.kept"
wine "$installer" &
pid=$!
question=$(message_text)
grep -qF 'Genleşme zaten kurulu.' <<<"$question" &&
    grep -qF 'Yenisi kurulmadan önce eski sürüm kaldırılsın mı?' <<<"$question" ||
    fail "the question on an installed version reads: $question"
shoot installer-already-installed.png
xdotool key --clearmodifiers Return # Evet
failure=$(message_text)
grep -qF 'Eski sürüm kaldırılamadı.' <<<"$failure" ||
    fail "the failed uninstall reads: $failure"
shoot installer-uninstall-failed.png
xdotool key --clearmodifiers Return
wait_for_exit "$pid" 20 || fail "the installer did not end after the failed uninstall"
echo "installer_session: over an installed version: 'Genleşme zaten kurulu. ... kaldırılsın mı?'" \
    "and 'Eski sürüm kaldırılamadı.'"
mv "$install_dir/Uninstall.exe.kept" "$install_dir/Uninstall.exe"

# On a system in another language the same question is English; Escape cancels.
LANG=C.UTF-8 LC_ALL=C.UTF-8 wine "$installer" &
pid=$!
wait_for_window '^Genleşme Setup$' 20 >/dev/null || fail "no English message box"
sleep 1
question=$(LANG=C.UTF-8 LC_ALL=C.UTF-8 wine "$window_text" 'Genleşme Setup' | tr -d '\r')
grep -qF 'Genleşme is already installed.' <<<"$question" ||
    fail "the question on an installed version, in English, reads: $question"
xdotool key --clearmodifiers Escape
wait_for_exit "$pid" 20 || fail "the installer did not end when the question was cancelled"
echo "installer_session: the same question in English: 'Genleşme is already installed. ...'"

wine "$install_dir/Uninstall.exe" /S
wineserver -w
left=$(find "$drive_c" -iname '*genle*' -printf '%P\n')
[ -z "$left" ] || fail "uninstaller left files: $left"
echo "installer_session: uninstalled, nothing left behind; screenshots in $screenshots"

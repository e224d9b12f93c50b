#!/usr/bin/env bash
# The installer as users and administrators on a Turkish Windows use it, under wine inside a
# virtual X display with a window manager:
# - Enter on each page installs: welcome, folder, Start-menu folder, finish; no licence page to
#   accept (the licence is installed beside the programs). Each page's texts are read and
#   compared with the Turkish they must show, letter by letter, and each page is saved as a
#   screenshot (installer-1.png, ...);
# - the finish page's "Genleşme'yi başlat", ticked, starts the installed program;
# - the Start-menu entry of the uninstaller is named in Turkish; the uninstaller has the
#   program's icon (ICON.ico, as check_resources.py reads it);
# - Add/Remove Programs has the folder and the size, and NoModify and NoRepair as DWORDs;
# - run again, the installer asks in Turkish whether to remove the installed version, and says
#   in Turkish when that fails; in English on a system in another language;
# - the uninstaller's pages are Turkish too, and it leaves nothing behind;
# - unattended, `/S /D=C:\Başka Klasör\Genleşme` installs there without a window, with the
#   Start-menu entries and the Add/Remove Programs entry, and ends with status 0;
# - a newer build installed over it replaces it in place: its folder page offers the installed
#   folder, one Add/Remove Programs entry with the new version, one Start-menu folder, and the
#   program starts from the finish page;
# - `Uninstall.exe /S` then removes all of it, without a window, with status 0.
# Texts are read by WINDOW_TEXT.EXE (window_text.cpp): wine's windows do not copy their text.
# Usage: installer_session.sh INSTALLER.EXE VERSION NEWER_INSTALLER.EXE NEWER_VERSION ICON.ico
#        WINDOW_TEXT.EXE SCREENSHOT_DIR
# Expects WINEPREFIX to name a prefix made under a Turkish locale.
set -euo pipefail
source "$(dirname "$0")/../common/x_session.sh"

installer=$(realpath "$1")
version=$2
newer_installer=$(realpath "$3")
newer_version=$4
icon=$(realpath "$5")
window_text=$(realpath "$6")
screenshots=$(realpath "$7")

if [ -z "${GENLESME_INSIDE_XVFB:-}" ]; then
    GENLESME_INSIDE_XVFB=1 exec timeout 900 \
        xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$installer" "$version" "$newer_installer" \
        "$newer_version" "$icon" "$window_text" "$screenshots"
fi

export LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8 WINEDEBUG=-all
: "${WINEPREFIX:?WINEPREFIX must name the Turkish prefix}"
mkdir -p "$screenshots"

openbox --sm-disable >/dev/null 2>&1 &
wm=$!
trap 'kill "$wm" 2>/dev/null || true; wineserver -k 2>/dev/null || true' EXIT
wait_for_window_manager || true
wine_on_this_display

fail() {
    echo "installer_session: $*" >&2
    exit 1
}

drive_c=$WINEPREFIX/drive_c
install_dir="$drive_c/Program Files/Genleşme"
other_dir="$drive_c/Başka Klasör/Genleşme"
start_menu_root="$drive_c/ProgramData/Microsoft/Windows/Start Menu/Programs"
start_menu="$start_menu_root/Genleşme"
uninstall_key='HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall\Genleşme'
setup_caption='Genleşme Kurulumu'
uninstall_caption='Genleşme Kaldırma'
program_caption='^Kapalı Genleşme Deposu Hesabı$'

# --- Reading the windows --------------------------------------------------------------------------
# The texts of the visible window captioned $1, one a line, without the empty lines that a
# paragraph break leaves, nor the space that NSIS puts after the product's name at the bottom
# of the pages (it shows as nothing).
window_texts() {
    wine "$window_text" "$1" 2>/dev/null | tr -d '\r' | sed 's/ *$//' | grep -v '^$' || true
}
window_shows() {
    grep -qxF "$2" <<<"$(window_texts "$1")"
}

# The window captioned $1 (NSIS ends the caption of the pages after the first with a space).
window_id() { wait_for_window "^$1 ?\$" 20; }

# The frame of the window captioned $1, with its caption, as a PNG named $2.
shoot() {
    local window frame
    window=$(window_id "$1") || fail "no window '$1' for $2"
    frame=$(xwininfo -id "$window" -tree | awk '/Parent window id:/ {print $4; exit}')
    import -window "$frame" "$screenshots/$2"
}

# page_matches CAPTION EXPECTED...: compares every text of the window with the expected ones
# (* stands for any text), in any order: the same texts, none left over, none missing; no text
# may have a doubled space or start with one. Otherwise sets `difference` and fails.
page_matches() {
    local caption=$1 actual line pattern i found
    shift
    local expected=("$@")
    mapfile -t actual < <(window_texts "$caption")
    for line in "${actual[@]}"; do
        if [[ $line == *'  '* || $line == ' '* ]]; then
            difference="'$line' has a doubled space or one at its start"
            return 1
        fi
        found=
        for i in "${!expected[@]}"; do
            # A backslash, as in a folder, stands for itself.
            pattern=${expected[i]//\\/\\\\}
            # shellcheck disable=SC2053 # the expected text is a pattern
            if [[ $line == $pattern ]]; then
                unset 'expected[i]'
                found=1
                break
            fi
        done
        if [ -z "$found" ]; then
            difference="unexpected text '$line'; the page shows: ${actual[*]}"
            return 1
        fi
    done
    if [ "${#expected[@]}" -ne 0 ]; then
        difference="missing ${expected[*]}; the page shows: ${actual[*]}"
        return 1
    fi
    shown=${#actual[@]}
}

# expect_page CAPTION NAME: waits until the window shows the page whose texts are on standard
# input, one a line (page_matches). NSIS sets a page's header before it replaces the previous
# page's controls, so a page is only taken once all of it is there. The product's name at the
# bottom of the pages is there twice, as the text and its etched shadow.
expect_page() {
    local caption=$1 name=$2 expected difference='' shown=0
    mapfile -t expected
    wait_until 30 page_matches "$caption" "${expected[@]}" ||
        fail "$name: ${difference:-no window '$caption'}"
    echo "installer_session: $name: $shown texts as expected"
}

# expect_box CAPTION NAME: waits for the message box that shows the texts on standard input
# (one a line) among its own; its buttons are wine's.
expect_box() {
    local caption=$1 name=$2 expected line
    mapfile -t expected
    wait_until 30 window_shows "$caption" "${expected[0]}" ||
        fail "$name: no box with '${expected[0]}'; shown: $(window_texts "$caption")"
    for line in "${expected[@]}"; do
        window_shows "$caption" "$line" || fail "$name: '$line' missing: $(window_texts "$caption")"
    done
    echo "installer_session: $name: ${expected[*]}"
}

# Presses a key in the window captioned $1.
press() {
    local window
    window=$(window_id "$1") || fail "no window '$1' to press $2 in"
    xdotool windowactivate --sync "$window" key --clearmodifiers "$2"
}

# Waits for the program's window, started by the finish page, and closes it.
expect_program_started() {
    local window
    window=$(wait_for_window "$program_caption" 30) ||
        fail "$1: the finish page did not start the program"
    xdotool windowactivate --sync "$window" key --clearmodifiers alt+F4
    wait_until 20 program_closed || fail "$1: the program's window did not close"
    echo "installer_session: $1: 'Genleşme'yi başlat' started the program; closed"
}
program_closed() { ! xdotool search --onlyvisible --name "$program_caption" >/dev/null 2>&1; }

# --- The pages as they must read ------------------------------------------------------------------
welcome_page() {
    expect_page "$setup_caption" "$1" <<'EOF'
Genleşme Kurulum sihirbazına hoş geldiniz
Bu sihirbaz size Genleşme kurulumu boyunca rehberlik edecektir.
Kurulumu başlatmadan önce çalışan diğer programları kapatmanızı öneririz. Böylece bilgisayarınızı yeniden başlatmadan bazı sistem dosyaları sorunsuz kurulabilir.
Devam etmek için İleri düğmesine basın.
İ&leri >
Vazgeç
EOF
}
folder_page() {
    expect_page "$setup_caption" "$1" <<EOF
Hedef dizin seçimi
Genleşme programını kurmak istediğiniz dizini seçiniz.
Genleşme aşağıdaki dizine kurulacak. Farklı bir dizine kurmak için Gözat düğmesine basıp başka bir dizin seçin. Devam etmek için İleri düğmesine basın.
Hedef Dizin
$2
&Gözat...
Gereken boş alan: * MB
Kullanılabilir boş alan: *
Genleşme
Genleşme
< &Geri
İ&leri >
Vazgeç
EOF
}
start_menu_page() {
    expect_page "$setup_caption" "$1" <<'EOF'
Başlat Menüsü Klasör Seçimi
Genleşme kısayollarının konulacağı başlat menüsü klasörünü seçiniz.
Programın kısayollarının konulacağı başlat menüsü klasörünü seçiniz. Farklı bir isim girerek yeni bir klasör yaratabilirsiniz.
Genleşme
Kısayolları oluşturmadan devam et
Genleşme
Genleşme
< &Geri
&Kur
Vazgeç
EOF
}
finish_page() {
    expect_page "$setup_caption" "$1" <<'EOF'
Genleşme Kurulum sihirbazı tamamlanıyor.
Genleşme bilgisayarınıza yüklendi.
Lütfen 'Bitir'e basarak kurulumu sonlandırın.
Genleşme'yi başlat
< &Geri
&Bitir
Vazgeç
EOF
}

# Goes through the installer's pages with Enter, the folder page offering $2, and ends with the
# program started from the finish page. Screenshots are named $1-1.png, ...
install_by_pages() {
    welcome_page "$1 welcome"
    shoot "$setup_caption" "$1-1.png"
    press "$setup_caption" Return
    folder_page "$1 folder" "$2"
    shoot "$setup_caption" "$1-2.png"
    press "$setup_caption" Return
    start_menu_page "$1 Start menu"
    shoot "$setup_caption" "$1-3.png"
    press "$setup_caption" Return # Kur
    finish_page "$1 finish"
    shoot "$setup_caption" "$1-4.png"
    press "$setup_caption" Return # Bitir, with the program to start ticked
}

# --- What is installed ----------------------------------------------------------------------------
registry_entry() { wine reg query "$uninstall_key" 2>/dev/null | tr -d '\r'; }
value() { LC_ALL=C awk -v name="$1" '$1 == name {print $2, $3; exit}' <<<"$entry"; }
# The keys and Start-menu folders of the product, whatever its version: there must be one each.
uninstall_keys() {
    wine reg query 'HKLM\Software\Microsoft\Windows\CurrentVersion\Uninstall' 2>/dev/null |
        tr -d '\r' | grep -a -i 'genle' || true
}
start_menu_folders() { find "$start_menu_root" -iname '*genle*' -type d -printf '%P\n'; }
installed_files() { find "$drive_c" -iname '*genle*' -printf '%P\n'; }

expect_installed() {
    local dir=$1 file
    for file in "$dir/bin/genlesme.exe" "$dir/bin/genlesme-cli.exe" "$dir/Uninstall.exe" \
        "$dir/LICENSE.txt" "$start_menu/Genleşme.lnk" "$start_menu/Genleşme'yi Kaldır.lnk"; do
        [ -f "$file" ] || fail "installed: ${file#"$drive_c/"} is missing ($(ls "$start_menu"))"
    done
    [ ! -e "$start_menu/Uninstall.lnk" ] || fail "the Start menu has an English 'Uninstall' entry"
}

# Runs an unattended installer or uninstaller (wine "$@", in the folder $1) and fails when any
# window of the product is shown meanwhile; sets `status` to its exit status.
run_unattended() {
    local dir=$1
    shift
    local seen=$screenshots/windows-seen.txt watcher
    : >"$seen"
    (while :; do
        xdotool search --onlyvisible --name 'Genle|Kurulum|Kaldır' getwindowname %@ >>"$seen" \
            2>/dev/null || true
        sleep 0.1
    done) &
    watcher=$!
    status=0
    (cd "$dir" && wine "$@") || status=$?
    # An uninstaller goes on in a copy of itself; the server ends with the last program.
    wineserver -w
    kill "$watcher"
    wait "$watcher" 2>/dev/null || true
    [ ! -s "$seen" ] || fail "$* showed windows: $(sort -u "$seen" | tr '\n' ' ')"
}

expect_nothing_left() {
    local left
    left=$(installed_files)
    [ -z "$left" ] || fail "$1 left files: $left"
    left=$(uninstall_keys)
    [ -z "$left" ] || fail "$1 left the Add/Remove Programs entry: $left"
    left=$(wine reg query 'HKLM\Software' 2>/dev/null | tr -d '\r' | grep -a -i 'genle' || true)
    [ -z "$left" ] || fail "$1 left registry keys: $left"
}

# --- Installing, page by page ---------------------------------------------------------------------
wine "$installer" &
pid=$!
install_by_pages installer 'C:\Program Files\Genleşme'
expect_program_started "installed by pages"
wait_for_exit "$pid" 30 ||
    fail "the installer is still open after welcome, folder, Start menu and finish (a page more?)"
expect_installed "$install_dir"
echo "installer_session: Enter on welcome, folder, Start menu and finish installed; the" \
    "Start menu has $(cd "$start_menu" && ls | tr '\n' ' ')"
"$(dirname "$0")/check_resources.py" "$install_dir/Uninstall.exe" "$version" --icon "$icon"

# --- Add/Remove Programs --------------------------------------------------------------------------
entry=$(registry_entry)
[ "$(value NoModify)" = 'REG_DWORD 0x1' ] || fail "NoModify: $(value NoModify)"
[ "$(value NoRepair)" = 'REG_DWORD 0x1' ] || fail "NoRepair: $(value NoRepair)"
[ "$(value DisplayVersion)" = "REG_SZ $version" ] || fail "DisplayVersion: $(value DisplayVersion)"
size=$(value EstimatedSize)
kib=$(du -sk "$install_dir" | cut -f1)
[[ $size =~ ^REG_DWORD\ 0x([0-9a-f]+)$ ]] && [ $((16#${BASH_REMATCH[1]})) -ge $((kib / 2)) ] &&
    [ $((16#${BASH_REMATCH[1]})) -le $((kib * 2)) ] || fail "EstimatedSize: $size for $kib KiB"
# reg.exe writes in the console's code page: only the ASCII part of the folder is compared.
LC_ALL=C grep -aqE '^ +InstallLocation +REG_SZ +C:\\Program Files\\Genle.+me$' <<<"$entry" ||
    fail "InstallLocation: $(grep -a InstallLocation <<<"$entry")"
echo "installer_session: Add/Remove Programs: version $version, NoModify and NoRepair" \
    "DWORD 1, EstimatedSize $((16#${BASH_REMATCH[1]})) KiB, InstallLocation"

# --- Installing over it ---------------------------------------------------------------------------
# The installed version's uninstaller gone, the question and the failure, both in Turkish.
mv "$install_dir/Uninstall.exe" "$install_dir/Uninstall.exe.kept"
wine "$installer" &
pid=$!
expect_box "$setup_caption" "the question on an installed version" <<'EOF'
Genleşme zaten kurulu.
Yenisi kurulmadan önce eski sürüm kaldırılsın mı?
EOF
shoot "$setup_caption" installer-already-installed.png
press "$setup_caption" Return # Evet
expect_box "$setup_caption" "the failed uninstall" <<'EOF'
Eski sürüm kaldırılamadı.
EOF
shoot "$setup_caption" installer-uninstall-failed.png
press "$setup_caption" Return
wait_for_exit "$pid" 20 || fail "the installer did not end after the failed uninstall"
mv "$install_dir/Uninstall.exe.kept" "$install_dir/Uninstall.exe"

# On a system in another language the same question is English; Escape cancels.
LANG=C.UTF-8 LC_ALL=C.UTF-8 wine "$installer" &
pid=$!
wait_for_window '^Genleşme Setup$' 20 >/dev/null || fail "no English message box"
wait_until 20 window_shows 'Genleşme Setup' 'Genleşme is already installed.' ||
    fail "the question on an installed version, in English, reads: $(window_texts 'Genleşme Setup')"
press 'Genleşme Setup' Escape
wait_for_exit "$pid" 20 || fail "the installer did not end when the question was cancelled"
echo "installer_session: the same question in English: 'Genleşme is already installed. ...'"

# --- Uninstalling, page by page -------------------------------------------------------------------
wine "$install_dir/Uninstall.exe" &
expect_page "$uninstall_caption" "uninstaller confirmation" <<'EOF'
Genleşme Programını Kaldır
Genleşme programını sisteminizden kaldırın.
Genleşme aşağıdaki dizinden kaldırılacak. Kaldırmayı başlatmak için Kaldır düğmesine basın.
Kaldırılan yer:
C:\Program Files\Genleşme\
Genleşme
Genleşme
&Kaldır
Vazgeç
EOF
shoot "$uninstall_caption" uninstaller-1.png
press "$uninstall_caption" Return # Kaldır
expect_page "$uninstall_caption" "uninstaller finished" <<'EOF'
Kaldırma İşlemi Tamamlandı
Kaldırma işlemi başarıyla tamamlandı.
Tamamlandı
&Ayrıntıları göster
Genleşme
Genleşme
< &Geri
&Kapat
Vazgeç
EOF
shoot "$uninstall_caption" uninstaller-2.png
press "$uninstall_caption" Return # Kapat
wineserver -w
expect_nothing_left "the uninstaller, page by page"
echo "installer_session: uninstalled page by page, nothing left behind"

# --- Unattended, into a folder of the administrator's choice --------------------------------------
# As an administrator's script has it: /D= comes last and unquoted, spaces and all, so the line
# goes through cmd (wine would quote the argument). cmd waits for the installer and ends with
# its status.
run_unattended "$(dirname "$installer")" cmd /c \
    "$(basename "$installer") /S /D=C:\Başka Klasör\Genleşme"
[ "$status" -eq 0 ] || fail "the unattended install ended with status $status"
expect_installed "$other_dir"
[ ! -e "$install_dir" ] || fail "the unattended install wrote into Program Files too"
entry=$(registry_entry)
LC_ALL=C grep -aqE '^ +InstallLocation +REG_SZ +C:\\Ba.+ka Klas.+r\\Genle.+me$' <<<"$entry" ||
    fail "InstallLocation after /D=: $(grep -a InstallLocation <<<"$entry")"
[ "$(wine "$other_dir/bin/genlesme-cli.exe" --separator , 100 3 5 panel | tr -d '\r')" = \
    "97,608 lt" ] || fail "the genlesme-cli.exe installed unattended does not compute"
echo "installer_session: /S /D=C:\\Başka Klasör\\Genleşme: status 0, no window, the programs," \
    "the Start-menu entries and the Add/Remove Programs entry there"

# --- A newer build over it ------------------------------------------------------------------------
wine "$newer_installer" &
pid=$!
wait_until 30 window_shows "$setup_caption" 'Genleşme zaten kurulu.' ||
    fail "the newer installer did not ask about the installed version"
press "$setup_caption" Return # Evet: the installed version is removed first
# The folder read back from the installed version, as NSIS writes a folder it read.
install_by_pages upgrade 'C:\Başka Klasör\Genleşme\'
expect_program_started "installed over the older one"
wait_for_exit "$pid" 30 || fail "the newer installer is still open after its finish page"
expect_installed "$other_dir"
[ ! -e "$install_dir" ] || fail "the newer build went to Program Files, not in place"
keys=$(uninstall_keys)
[ "$(wc -l <<<"$keys")" -eq 1 ] || fail "Add/Remove Programs has: $keys"
entry=$(registry_entry)
[ "$(value DisplayVersion)" = "REG_SZ $newer_version" ] ||
    fail "DisplayVersion after the newer build: $(value DisplayVersion)"
LC_ALL=C grep -aqE "^ +DisplayName +REG_SZ +Genle.+me ${newer_version//./\\.}\$" <<<"$entry" ||
    fail "DisplayName after the newer build: $(grep -a DisplayName <<<"$entry")"
folders=$(start_menu_folders)
[ "$folders" = 'Genleşme' ] || fail "the Start menu has, after the newer build: $folders"
echo "installer_session: the newer build ($newer_version) replaced the older in place: one" \
    "Add/Remove Programs entry, one Start-menu folder, the program started"

# --- Unattended removal ---------------------------------------------------------------------------
run_unattended "$other_dir" Uninstall.exe /S
[ "$status" -eq 0 ] || fail "Uninstall.exe /S ended with status $status"
expect_nothing_left "Uninstall.exe /S"
echo "installer_session: Uninstall.exe /S: status 0, no window, nothing left behind;" \
    "screenshots in $screenshots"

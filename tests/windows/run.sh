#!/usr/bin/env bash
# The Windows build: cross-compiles genlesme.exe and genlesme-cli.exe against a static Qt for
# MinGW-w64 (built once and cached by tools/windows/build_qt.sh), makes the installer and the
# ZIP, and a newer installer of the same programs with the version raised, and tests them: the
# resources read back from the programs and the installers (the window program's and the
# installers' icon the one the build drew), the programs need only Windows' own DLLs,
# genlesme-cli.exe under wine prints what the native build prints on a seeded batch and takes
# Turkish arguments and a console (cli_console.sh), and the window and the installer under wine
# (wine_session.sh, installer_session.sh).
# Usage: tests/windows/run.sh NATIVE_GENLESME_CLI
#   GENLESME_WINDOWS_BUILD_DIR  build folder (default build/windows)
#   GENLESME_JOBS               parallel jobs (default 2)
set -euo pipefail

native_cli=$(realpath "$1")
cd "$(dirname "$0")/../.."
source tools/deps.sh
ensure_packages "${WINDOWS_PACKAGES[@]}"

start=$(date +%s)
jobs=${GENLESME_JOBS:-2}
build_dir=${GENLESME_WINDOWS_BUILD_DIR:-build/windows}

say() { echo "windows: $*"; }
fail() {
    echo "windows: $*" >&2
    exit 1
}

qt_start=$(date +%s)
qt_prefix=$(GENLESME_JOBS=$jobs tools/windows/build_qt.sh)
say "static Qt for Windows: $qt_prefix ($(($(date +%s) - qt_start)) s)"

# A build folder set up against another Qt (one whose options have changed since) is set up
# afresh: CMake would go on finding the Qt that it found first.
if [ -f "$build_dir/CMakeCache.txt" ] &&
    ! grep -qxF "Qt6_DIR:PATH=$qt_prefix/lib/cmake/Qt6" "$build_dir/CMakeCache.txt"; then
    rm -rf "$build_dir"
fi
# The preset takes the Qt built here and the host Qt's CMake files (for moc, rcc and uic).
GENLESME_QT_PREFIX=$qt_prefix
GENLESME_QT_HOST_CMAKE_DIR=$(dirname "$(dirname "$(dpkg -L qt6-base-dev |
    grep -m1 '/cmake/Qt6/Qt6Config.cmake$')")")
export GENLESME_QT_PREFIX GENLESME_QT_HOST_CMAKE_DIR
cmake --preset windows -B "$build_dir" >/dev/null
cmake --build "$build_dir" -j "$jobs"
rm -rf "$build_dir/package"
cpack --config "$build_dir/CPackConfig.cmake" -B "$build_dir/package" >/dev/null
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
# The next build, as far as an installed one can tell: the same programs, its last version
# number one higher.
newer_version=$(awk -F. -v OFS=. '{ $4 += 1; print }' <<<"$version")
rm -rf "$build_dir/package-newer"
cpack --config "$build_dir/CPackConfig.cmake" -G NSIS -B "$build_dir/package-newer" \
    -D CPACK_PACKAGE_VERSION="$newer_version" -D CPACK_NSIS_DISPLAY_NAME="Genleşme $newer_version" \
    -D CPACK_PACKAGE_FILE_NAME="genlesme-$newer_version-win64" >/dev/null
newer_installer=$build_dir/package-newer/genlesme-$newer_version-win64.exe
# On Windows, Qt's project set-up puts the programs at the top of the build folder, the test
# helpers (decimal_separator.exe, window_text.exe) as well.
gui=$build_dir/genlesme.exe
cli=$build_dir/genlesme-cli.exe
installer=$build_dir/package/genlesme-$version-win64.exe
zip=$build_dir/package/genlesme-$version-win64.zip
say "genlesme.exe $(stat -c %s "$gui") bytes, genlesme-cli.exe $(stat -c %s "$cli") bytes," \
    "installer $(stat -c %s "$installer") bytes, ZIP $(stat -c %s "$zip") bytes"

# --- What the files hold --------------------------------------------------------------------------
icon=$build_dir/windows/art/genlesme.ico
tests/windows/check_resources.py "$gui" "$version" --manifest --icon "$icon"
tests/windows/check_resources.py "$cli" "$version"
tests/windows/check_resources.py "$installer" "$version" --icon "$icon"
tests/windows/check_resources.py "$newer_installer" "$newer_version" --icon "$icon"
# Only Windows' own DLLs: no Qt, no MinGW run-time libraries beside the programs.
for program in "$gui" "$cli"; do
    dlls=$(x86_64-w64-mingw32-objdump -p "$program" | awk '/DLL Name:/ {print $3}' | sort -u)
    foreign=$(grep -viE '^(kernel32|user32|gdi32|gdiplus|advapi32|shell32|shlwapi|ole32|oleaut32|uuid|comdlg32|comctl32|imm32|winmm|ws2_32|version|uxtheme|dwmapi|setupapi|shcore|d3d9|d3d11|d3d12|dxgi|dwrite|userenv|netapi32|mpr|authz|wtsapi32|msvcrt|bcrypt|ntdll|crypt32|secur32|rpcrt4|api-ms-win-[a-z0-9-]+)\.dll$' <<<"$dlls" || true)
    [ -z "$foreign" ] || fail "$program needs DLLs that are not Windows' own: $foreign"
    x86_64-w64-mingw32-objdump -h "$program" | grep -qE '\.debug_|\.stab' &&
        fail "$program is not stripped"
    say "$(basename "$program") needs only: $(tr '\n' ' ' <<<"$dlls")"
done
# No folder of this machine in the programs: a Qt that knows its install prefix looks there for
# its translations, plugins and logging rules, and on Windows that becomes a folder at the root
# of a drive that any user can create; nor the folders of these sources and this build.
# Qt was built in a temporary folder beside its cache (".work." and six characters, see
# tools/windows/build_qt.sh), which its __FILE__ names would carry.
qt_work_pattern="$(dirname "$qt_prefix")/.work."
for program in "$gui" "$cli"; do
    for path in "$qt_prefix" "$PWD" "$qt_work_pattern" "/.work."; do
        found=$({ x86_64-w64-mingw32-strings -a "$program" &&
            x86_64-w64-mingw32-strings -a -el "$program"; } | grep -F "$path" || true)
        [ -z "$found" ] || fail "$program holds a path of the build machine: $found"
    done
done
say "the programs hold neither Qt's prefix, nor its build folder, nor this folder" \
    "($qt_prefix, $qt_work_pattern*, $PWD)"
file "$installer" | grep -q 'PE32+ executable (GUI) x86-64' ||
    fail "the installer is not a 64-bit Windows program: $(file -b "$installer")"
zip_list=$(python3 -c 'import sys, zipfile; print("\n".join(sorted(n for n in zipfile.ZipFile(sys.argv[1]).namelist() if not n.endswith("/"))))' "$zip")
expected_zip=$(printf 'genlesme-%s-win64/%s\n' "$version" LICENSE.txt "$version" bin/genlesme-cli.exe \
    "$version" bin/genlesme.exe)
[ "$zip_list" = "$expected_zip" ] || fail "the ZIP holds: $zip_list"
say "the ZIP holds: $(tr '\n' ' ' <<<"$zip_list")"

# --- A wine prefix with the Windows user locale Turkish -------------------------------------------
export WINEPREFIX=$PWD/$build_dir/wineprefix WINEDEBUG=-all
wine_env=(LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8)
rm -rf "$WINEPREFIX"
# No Mono and no Gecko: the programs need neither, and their set-up would ask for a download.
env "${wine_env[@]}" WINEDLLOVERRIDES='mscoree=;mshtml=' wineboot -i >/dev/null 2>&1
separator_tool=$build_dir/decimal_separator.exe
separator=$(env "${wine_env[@]}" wine "$separator_tool" | tr -d '\r')
[ "$separator" = , ] || fail "the Turkish wine prefix has the decimal separator '$separator'"
say "wine prefix under tr_TR.UTF-8: the user's decimal separator is ','"

# --- genlesme-cli.exe against the native build on a seeded batch ----------------------------------
rows=$build_dir/check_rows.txt
batch_separator=,
python3 tools/gen_check_rows.py 20261215 20000 "$batch_separator" >"$rows"
# Output, diagnostics of the lines that cannot be calculated, and exit status must agree; the
# Windows program ends its lines with CR LF (text mode).
native_status=0
"$native_cli" --batch --separator "$batch_separator" <"$rows" >"$build_dir/check_native.out" \
    2>"$build_dir/check_native.err" || native_status=$?
windows_status=0
env "${wine_env[@]}" wine "$cli" --batch --separator "$batch_separator" <"$rows" \
    >"$build_dir/check_windows.out" 2>"$build_dir/check_windows.err" || windows_status=$?
for stream in out err; do
    sed 's/$/\r/' "$build_dir/check_native.$stream" | cmp - "$build_dir/check_windows.$stream" ||
        fail "genlesme-cli.exe and the native build differ on std$stream for $rows"
done
[ "$windows_status" = "$native_status" ] ||
    fail "genlesme-cli.exe ended with $windows_status, the native build with $native_status"
say "genlesme-cli.exe under wine prints what the native build prints on $(wc -l <"$rows") rows" \
    "(standard output, standard error, exit status $native_status)"

# --- genlesme-cli.exe with Turkish arguments, in a console, and its help --------------------------
env "${wine_env[@]}" tests/windows/cli_console.sh "$cli"

# --- The window and the installer under wine ---------------------------------------------------
tests/windows/wine_session.sh "$gui" "$installer" "$separator_tool" "$build_dir/window-windows.png"
tests/windows/installer_session.sh "$installer" "$version" "$newer_installer" \
    "$newer_version" "$icon" "$build_dir/window_text.exe" "$build_dir/screenshots"
say "passed in $(($(date +%s) - start)) s"

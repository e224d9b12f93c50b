#!/usr/bin/env bash
# Builds Qt's qtbase for 64-bit Windows (static, release, MinGW-w64) once and caches it outside
# the work tree, keyed by the host Qt's version; later runs reuse the cache. Prints the install
# prefix on standard output, everything else goes to standard error.
#
#   tools/windows/build_qt.sh            build when needed, print the prefix
#   GENLESME_JOBS=N                      parallel compile jobs (default 2)
#   GENLESME_CACHE_DIR=DIR               cache folder (default ${XDG_CACHE_HOME:-~/.cache}/genlesme)
#
# The source is Debian's qt6-base source package of the host Qt's version, fetched by apt-get
# from the archives that the machine's own apt sources name (tools/windows/apt_sources.py),
# through a temporary apt configuration of this script's own, so that the machine's apt set-up
# (sources, lists, state) is left as it was.
set -euo pipefail

here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
toolchain=$(cd "$here/../.." && pwd)/cmake/toolchains/mingw-w64-x86_64.cmake
jobs=${GENLESME_JOBS:-2}
cache_root=${GENLESME_CACHE_DIR:-${XDG_CACHE_HOME:-$HOME/.cache}/genlesme}

log() { printf 'build_qt: %s\n' "$*" >&2; }

host_version=$(dpkg-query -W -f='${Version}' qt6-base-dev 2>/dev/null || true)
if [ -z "$host_version" ]; then
    log "qt6-base-dev is not installed; the host Qt provides moc, rcc and uic for the cross build"
    exit 1
fi
upstream_version=${host_version%%+*}
upstream_version=${upstream_version%%-*}

# Only what a Widgets program needs. Debian's source leaves out the Wintab headers, so tablet
# events are off; in 6.4 the Windows platform plugin needs the DirectWrite font database, which
# is only built with Direct2D, so DirectWrite 3 is off too and fonts come through GDI.
# Relocatable: a static Qt then takes the program's own folder as its prefix (plugins, data,
# translations, qtlogging.ini) and the install prefix, a folder of this machine, is compiled into
# nothing; without it a program would look under that path, which on Windows is a folder at the
# root of the drive that any user can create.
qt_options=(
    -DBUILD_SHARED_LIBS=OFF
    -DCMAKE_BUILD_TYPE=Release
    -DQT_BUILD_EXAMPLES=OFF
    -DQT_BUILD_TESTS=OFF
    -DQT_BUILD_BENCHMARKS=OFF
    -DFEATURE_sql=OFF
    -DFEATURE_network=OFF
    -DFEATURE_testlib=OFF
    -DFEATURE_printsupport=OFF
    -DFEATURE_opengl=OFF
    -DINPUT_opengl=no
    -DFEATURE_dbus=OFF
    -DFEATURE_concurrent=OFF
    -DFEATURE_xml=OFF
    -DFEATURE_vulkan=OFF
    -DFEATURE_icu=OFF
    -DFEATURE_glib=OFF
    -DFEATURE_freetype=OFF
    -DFEATURE_fontconfig=OFF
    -DFEATURE_jpeg=OFF
    -DFEATURE_gif=OFF
    -DFEATURE_sql_sqlite=OFF
    -DFEATURE_system_zlib=OFF
    -DFEATURE_system_pcre2=OFF
    -DFEATURE_system_png=OFF
    -DFEATURE_system_harfbuzz=OFF
    -DFEATURE_tabletevent=OFF
    -DFEATURE_directwrite3=OFF
    -DFEATURE_direct2d=OFF
    -DFEATURE_relocatable=ON
)
# Compiled for size (-Os) rather than speed (-O2, and -O3 for Core and Gui): the window is a
# form of a few fields, and the compiler's time is most of a Qt build's.
qt_options+=(-DFEATURE_optimize_size=ON)
# What neither program uses. The window is one form of group boxes, labels, line edits, a combo
# box (its list view and completer), push buttons, a context menu, message boxes (with a text
# edit for long messages) and tool tips, styled under a style sheet; the tool uses no Qt. So no
# graphics view, no other dialogs, no spin boxes or date editors, no table or tree views, no
# documents written as PDF, ODF or Markdown, no undo framework, no tray icon. The main window
# and its tool bar stay: Qt's compatibility code for removed functions needs them.
qt_options+=(
    -DFEATURE_graphicsview=OFF
    -DFEATURE_mdiarea=OFF
    -DFEATURE_calendarwidget=OFF
    -DFEATURE_datetimeedit=OFF
    -DFEATURE_spinbox=OFF
    -DFEATURE_dial=OFF
    -DFEATURE_lcdnumber=OFF
    -DFEATURE_toolbox=OFF
    -DFEATURE_splitter=OFF
    -DFEATURE_tabwidget=OFF
    -DFEATURE_fontcombobox=OFF
    -DFEATURE_keysequenceedit=OFF
    -DFEATURE_commandlinkbutton=OFF
    -DFEATURE_progressbar=OFF
    -DFEATURE_splashscreen=OFF
    -DFEATURE_textbrowser=OFF
    -DFEATURE_syntaxhighlighter=OFF
    -DFEATURE_tableview=OFF
    -DFEATURE_tablewidget=OFF
    -DFEATURE_treeview=OFF
    -DFEATURE_treewidget=OFF
    -DFEATURE_columnview=OFF
    -DFEATURE_datawidgetmapper=OFF
    -DFEATURE_undoview=OFF
    -DFEATURE_filedialog=OFF
    -DFEATURE_colordialog=OFF
    -DFEATURE_fontdialog=OFF
    -DFEATURE_inputdialog=OFF
    -DFEATURE_progressdialog=OFF
    -DFEATURE_errormessage=OFF
    -DFEATURE_wizard=OFF
    -DFEATURE_pdf=OFF
    -DFEATURE_textodfwriter=OFF
    -DFEATURE_textmarkdownreader=OFF
    -DFEATURE_textmarkdownwriter=OFF
    -DFEATURE_movie=OFF
    -DFEATURE_undocommand=OFF
    -DFEATURE_undostack=OFF
    -DFEATURE_undogroup=OFF
    -DFEATURE_systemtrayicon=OFF
    -DFEATURE_sessionmanager=OFF
    -DFEATURE_ico=OFF
)
# Of the libraries and plugins that the build would still make, these are for other platforms
# (the framebuffer and device-discovery support of embedded Linux) or for nobody here (the
# "minimal" platform, and the Windows Vista style: the window's stored style names the Fusion
# engine, which is part of Widgets): left out of the source's build lists, so that building
# everything builds what the programs link and nothing more. (The Vista style also draws the
# tab and spin box controls turned off above, without asking whether they are there.)
unbuilt_dirs=(
    "src/platformsupport/CMakeLists.txt:add_subdirectory(devicediscovery)"
    "src/platformsupport/CMakeLists.txt:add_subdirectory(fbconvenience)"
    "src/plugins/platforms/CMakeLists.txt:add_subdirectory(minimal)"
    "src/plugins/styles/CMakeLists.txt:add_subdirectory(windowsvista)"
)
# No path of this machine in what Qt compiles into the programs: the temporary source and build
# folders, which __FILE__ names in Qt's warnings and assertions, become "qtbase" ("-ffile-prefix-
# map" also maps debug information, should a debug build be made).
prefix_map_flags() { printf -- '-ffile-prefix-map=%s=qtbase -ffile-prefix-map=%s=qtbase-build' "$1" "$2"; }

# The key holds the Qt version and the options, so that changing either builds afresh.
options_hash=$(printf '%s\n' "$host_version" "${qt_options[@]}" "${unbuilt_dirs[@]}" \
    "$(prefix_map_flags SRC BUILD)" \
    "$(cat "$toolchain")" |
    sha256sum | cut -c1-12)
prefix=$cache_root/qtbase-$upstream_version-x86_64-w64-mingw32-static-$options_hash

if [ -f "$prefix/.complete" ]; then
    printf '%s\n' "$prefix"
    exit 0
fi

mkdir -p "$cache_root"
# One build at a time, even when two runs start together; the second waits and reuses it.
exec 9>"$cache_root/.build-lock"
flock 9
if [ -f "$prefix/.complete" ]; then
    printf '%s\n' "$prefix"
    exit 0
fi

for tool in apt-get dpkg-source cmake ninja x86_64-w64-mingw32-g++-posix; do
    command -v "$tool" >/dev/null || { log "$tool is missing (tools/deps.sh installs it)"; exit 1; }
done

work=$(mktemp -d "$cache_root/.work.XXXXXX")
trap 'rm -rf "$work"' EXIT
start=$(date +%s)

# --- The source, through an apt configuration of our own --------------------------------------
# The archive is the one this machine installs from (its mirror or proxy included): the deb
# entries of its own apt sources for the suite its qt6-base-dev came from, as deb-src entries.
apt_dir=$work/apt
mkdir -p "$apt_dir/lists/partial" "$apt_dir/cache/archives/partial" "$apt_dir/etc/sources.list.d" \
    "$apt_dir/etc/preferences.d" "$apt_dir/etc/apt.conf.d" "$apt_dir/etc/trusted.gpg.d"
: >"$apt_dir/etc/sources.list"
if ! apt-cache policy qt6-base-dev | "$here/apt_sources.py" --policy - \
    >"$apt_dir/etc/sources.list.d/machine.sources"; then
    log "cannot fetch Qt's source: no archive to fetch it from (see the line above)"
    exit 1
fi
apt_options=(
    -o "Dir::Etc=$apt_dir/etc"
    -o "Dir::Etc::sourcelist=$apt_dir/etc/sources.list"
    -o "Dir::Etc::sourceparts=$apt_dir/etc/sources.list.d"
    -o "Dir::Etc::parts=$apt_dir/etc/apt.conf.d"
    -o "Dir::Etc::preferencesparts=$apt_dir/etc/preferences.d"
    -o "Dir::Etc::trustedparts=/etc/apt/trusted.gpg.d"
    -o "Dir::State=$apt_dir"
    -o "Dir::State::lists=$apt_dir/lists"
    -o "Dir::State::status=/var/lib/dpkg/status"
    -o "Dir::Cache=$apt_dir/cache"
    -o "APT::Sandbox::User=root"
    -o "Debug::NoLocking=1"
)
log "fetching the qt6-base $host_version source"
apt-get "${apt_options[@]}" -qq update >&2
mkdir -p "$work/src"
if ! (cd "$work/src" && apt-get "${apt_options[@]}" -q source "qt6-base=$host_version" >&2); then
    # The archive has moved on to another Debian revision: the same upstream version will do,
    # since only Debian's patches differ.
    log "qt6-base $host_version is no longer in the archive; trying its current source"
    rm -rf "$work/src" && mkdir -p "$work/src"
    (cd "$work/src" && apt-get "${apt_options[@]}" -q source qt6-base >&2)
fi
src=$(find "$work/src" -mindepth 1 -maxdepth 1 -type d -name 'qt6-base-*' | head -n 1)
[ -n "$src" ] || { log "apt-get source gave no source tree"; exit 1; }
case "$src" in
*/qt6-base-"$upstream_version"+*) ;;
*) log "the source in the archive ($src) is not Qt $upstream_version, the host's"; exit 1 ;;
esac

# --- Configure, build, install ------------------------------------------------------------------
for entry in "${unbuilt_dirs[@]}"; do
    file=$src/${entry%%:*} line=${entry#*:}
    awk -v line="$line" '{ text = $0; sub(/^[ \t]+/, "", text) }
        text == line { $0 = "# " $0 " (not for this build)"; found = 1 }
        { print } END { exit !found }' "$file" >"$file.new" ||
        { log "$file has no line '$line' (another Qt layout?)"; exit 1; }
    mv "$file.new" "$file"
done
host_cmake_dir=$(dirname "$(dirname "$(dpkg -L qt6-base-dev | grep -m1 '/cmake/Qt6/Qt6Config.cmake$')")")
log "configuring (host Qt's CMake files in $host_cmake_dir)"
flags=$(prefix_map_flags "$src" "$work/build")
cmake -S "$src" -B "$work/build" -G Ninja -Wno-dev \
    -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DQT_HOST_PATH=/usr \
    -DQT_HOST_PATH_CMAKE_DIR="$host_cmake_dir" \
    "${qt_options[@]}" >&2
steps=$(ninja -C "$work/build" -n | grep -c '^\[' || true)
log "building with $jobs jobs ($steps steps)"
cmake --build "$work/build" --parallel "$jobs" >&2
rm -rf "$prefix"
cmake --install "$work/build" >&2
printf '%s\n' "$host_version" >"$prefix/.complete"
log "built in $(($(date +%s) - start)) s ($steps steps): $prefix"
printf '%s\n' "$prefix"

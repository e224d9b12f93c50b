# Installs the Debian packages the build needs, when any is missing.
# Sourced by run.sh and test.sh; expects the package names as arguments of ensure_packages.

missing_packages() {
    local pkg
    for pkg in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null | grep -q 'install ok installed'; then
            printf '%s\n' "$pkg"
        fi
    done
}

ensure_packages() {
    local missing
    mapfile -t missing < <(missing_packages "$@")
    [ "${#missing[@]}" -eq 0 ] && return 0

    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            sudo=(sudo)
        else
            echo "These Debian packages are missing: ${missing[*]}" >&2
            echo "Install them as root (apt-get install ${missing[*]}) and run this script again." >&2
            return 1
        fi
    fi

    echo "Installing: ${missing[*]}"
    # Another install under way (a second script, the desktop's updater) holds dpkg's lock:
    # wait for it rather than fail.
    local wait=(-o DPkg::Lock::Timeout=900)
    if ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get "${wait[@]}" update -qq ||
        ! "${sudo[@]}" env DEBIAN_FRONTEND=noninteractive \
            apt-get "${wait[@]}" install -y -qq --no-install-recommends "${missing[@]}"; then
        echo "Could not install: ${missing[*]}" >&2
        echo "Install them by hand (apt-get install ${missing[*]}) and run this script again." >&2
        return 1
    fi
}

# Generates a locale of the C library when it is missing (the tests read numbers and Qt's texts
# as a Turkish desktop has them): ensure_locale tr_TR.UTF-8
ensure_locale() {
    local name=$1 sudo=()
    locale -a 2>/dev/null | grep -qixF "${name/UTF-8/utf8}" && return 0
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    ensure_packages locales || return 1
    echo "Generating the locale $name"
    if ! grep -qE "^${name//./\\.}( |$)" /etc/locale.gen 2>/dev/null; then
        echo "$name ${name##*.}" | "${sudo[@]}" tee -a /etc/locale.gen >/dev/null
    fi
    "${sudo[@]}" locale-gen >/dev/null
}

# What building the program needs, and what it shows at run time: the fonts, and Qt's own
# translations (its edit menus and message box buttons in the user's language).
BUILD_PACKAGES=(cmake ninja-build g++ pkg-config qt6-base-dev libgl-dev fonts-dejavu-core fonts-liberation2
    help2man qt6-translations-l10n)
# What the tests need on top.
TEST_PACKAGES=(libgtest-dev libgmock-dev xvfb xauth clang libclang-rt-14-dev)
# Validating the desktop files, building the Debian package, and driving the real window under
# Xvfb with a window manager.
TEST_PACKAGES+=(desktop-file-utils appstream dpkg-dev file lintian man-db openbox xdotool x11-utils)
# Using the real window as users and screen readers do: pastes, the session and accessibility
# buses, AT-SPI from Python; screenshots of the window for the README.
TEST_PACKAGES+=(xclip dbus-x11 at-spi2-core python3-pyatspi imagemagick)
# The cross check (tools/cross_check.sh): the cross compilers, GoogleTest's sources to build
# with them, qemu-user and wine to run the results, and python3 for the batch generator.
CROSS_PACKAGES=(g++-aarch64-linux-gnu g++-s390x-linux-gnu g++-i686-linux-gnu
    g++-mingw-w64-x86-64-posix googletest qemu-user wine wine64 python3)
TEST_PACKAGES+=("${CROSS_PACKAGES[@]}")
# What bench/run.sh needs on top of the build.
BENCH_PACKAGES=(libbenchmark-dev time mawk)
# What tools/check_style.sh needs: the formatter, the linter and run-clang-tidy (Python).
STYLE_PACKAGES=(clang-format clang-tidy python3)
# The web page: emscripten builds calc/ into WebAssembly, node runs esbuild (tools/web, from its
# lock file through npm) to bundle the site's scripts, python3 serves the site. Its tests
# drive chromium, Firefox ESR and WebKitGTK (under Xvfb) from node; poppler-utils reads back the
# printed sheet, LibreOffice Calc the history's spreadsheet file, unzip the sheet it makes.
WEB_PACKAGES=(emscripten nodejs python3)
WEB_TEST_PACKAGES=(nodejs chromium poppler-utils libreoffice-calc-nogui unzip firefox-esr
    webkit2gtk-driver xvfb)

# npm installs the web tests' packages from the lock file. A node that is not Debian's
# (NodeSource's) brings its own npm, and Debian's npm package would clash with it.
ensure_npm() {
    command -v npm >/dev/null 2>&1 || ensure_packages npm
}

# Installs a folder's npm packages exactly as its committed lock file says (npm ci, which wipes
# node_modules first); skipped when what is installed came from the same lock file. The
# packages drive the browsers that Debian installs, and never fetch one of their own.
npm_ci() { # npm_ci FOLDER
    local stamp=$1/node_modules/.package-lock.json
    if [ ! -e "$stamp" ] || ! cmp -s <(sed -n '/"packages"/,$p' "$1/package-lock.json" |
        grep -E '"(version|integrity)"') <(grep -E '"(version|integrity)"' "$stamp"); then
        (cd "$1" && PUPPETEER_SKIP_DOWNLOAD=1 PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 \
            npm ci --no-audit --no-fund --loglevel=error)
    fi
}

# The Windows build and its tests (tests/windows/run.sh): MinGW-w64, qtbase's source through
# apt-get and dpkg-source, the installer maker, the icon's and installer's pictures, the resource
# reader, and wine with a virtual display, a window manager, the clipboard and screenshots.
WINDOWS_PACKAGES=(g++-mingw-w64-x86-64-posix gcc-mingw-w64-x86-64-posix binutils-mingw-w64-x86-64
    mingw-w64-x86-64-dev dpkg-dev xz-utils qt6-base-dev cmake ninja-build
    nsis librsvg2-bin icoutils python3 file wine wine64 xvfb xauth openbox xdotool x11-utils xclip
    imagemagick)

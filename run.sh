#!/usr/bin/env bash
# Checks the display, installs what is missing, builds the program and opens its window.
#   ./run.sh --web   builds the web page instead and serves it on
#                    http://127.0.0.1:${GENLESME_WEB_PORT:-8080}/ until Ctrl+C.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh

if [ "${1:-}" = --web ]; then
    # A port that cannot be had is said before the build, not after it.
    port=${GENLESME_WEB_PORT:-8080}
    python3 tools/serve_web.py --check-port "$port" || exit 1
    ensure_packages cmake ninja-build g++ "${WEB_PACKAGES[@]}"
    ensure_npm
    build_dir=build/web
    cmake --preset web >/dev/null
    cmake --build "$build_dir" --target genlesme_web
    exec python3 tools/serve_web.py "$build_dir/wasm/web/site" "$port"
fi

# The window needs a display that answers, which is known before anything is installed or
# built: a DISPLAY left over from an ended ssh or desktop session would otherwise cost an
# install and a build, and end in the program's own one-line report. A QT_QPA_PLATFORM of the user's is left to the program, which
# checks the platforms it names in the same way.
if [ -z "${QT_QPA_PLATFORM:-}" ]; then
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "No display is available (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
        echo "Run ./run.sh from a desktop session, or under a virtual one: xvfb-run ./run.sh" >&2
        exit 1
    fi
    if ! unreachable=$(tools/display_answers.pl); then
        echo "Cannot reach the display named by $unreachable: no display server answers." >&2
        echo "Run ./run.sh from a desktop session, or under a virtual one: xvfb-run ./run.sh" >&2
        exit 1
    fi
fi

ensure_packages "${BUILD_PACKAGES[@]}"
build_dir=build/run
cmake --preset run >/dev/null
cmake --build "$build_dir"
exec "$build_dir/app/genlesme" "$@"

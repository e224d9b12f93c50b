#!/usr/bin/env bash
# Installs what is missing, builds the program and opens its window.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh

ensure_packages "${BUILD_PACKAGES[@]}"

build_dir=build/run
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGENLESME_BUILD_GUI=ON -DGENLESME_BUILD_TESTS=OFF >/dev/null
cmake --build "$build_dir"

if [ -x "$build_dir/app/genlesme" ]; then
    if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
        echo "No display is available (neither DISPLAY nor WAYLAND_DISPLAY is set)." >&2
        echo "Run ./run.sh from a desktop session, or under a virtual one: xvfb-run ./run.sh" >&2
        exit 1
    fi
    exec "$build_dir/app/genlesme" "$@"
fi
exec "$build_dir/cli/genlesme-cli" --help

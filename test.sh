#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}"

werror=OFF
[ "${CI:-}" = true ] && werror=ON

jobs=$(nproc 2>/dev/null || echo 2)

build_dir=${GENLESME_BUILD_DIR:-build/test}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGENLESME_WERROR="$werror"
cmake --build "$build_dir" -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"

# Bounded fuzzing of the number reading, the calculation and the batch lines: a few seconds
# per target with clang's libFuzzer and the sanitizers (fuzz/run.sh runs them longer).
fuzz/run.sh "${GENLESME_FUZZ_SECONDS:-12}"

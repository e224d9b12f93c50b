#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${BENCH_PACKAGES[@]}" \
    "${STYLE_PACKAGES[@]}" "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"
ensure_npm
ensure_locale tr_TR.UTF-8

werror=OFF
[ "${CI:-}" = true ] && werror=ON

jobs=$(nproc 2>/dev/null || echo 2)
build_dir=${GENLESME_BUILD_DIR:-build/test}
asan_dir=${GENLESME_ASAN_BUILD_DIR:-build/asan}
stage=$(mktemp -d)

# Each part of the run is timed; the times are printed at the end, also when a part fails (it
# is then named last), so that a slow part shows itself.
part_times=()
current_part=""
part_started=0
part() { # part NAME COMMAND...
    current_part=$1
    part_started=$SECONDS
    shift
    echo "=== $current_part"
    "$@"
    part_times+=("$(printf '%-24s %5d s' "$current_part" $((SECONDS - part_started)))")
    current_part=""
}
finish() {
    local status=$?
    rm -rf "$stage"
    echo "=== Time of each part"
    [ "${#part_times[@]}" -eq 0 ] || printf '  %s\n' "${part_times[@]}"
    if [ -n "$current_part" ]; then
        printf '  %-24s %5d s (failed)\n' "$current_part" $((SECONDS - part_started))
    fi
    printf '  %-24s %5d s\n' total "$SECONDS"
    return "$status"
}
trap finish EXIT

# Runs one group of the tests the build registered with CTest (tests/CMakeLists.txt names
# them); the groups that are one script each show its output as it runs.
run_group() { # run_group BUILD_DIR LABEL [CTEST_OPTION...]
    local dir=$1 label=$2
    shift 2
    ctest --test-dir "$dir" -L "^$label\$" --output-on-failure --no-tests=error "$@"
}

# The benchmarks are built too (not run), so that they keep compiling and are checked below;
# the web page too, which the Debian package carries. The Windows tests are registered as well.
build() {
    cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGENLESME_BUILD_GUI=ON \
        -DGENLESME_BUILD_TESTS=ON -DGENLESME_BUILD_BENCH=ON -DGENLESME_BUILD_WEB=ON \
        -DGENLESME_TEST_WINDOWS=ON -DGENLESME_FUZZ_SECONDS="${GENLESME_FUZZ_SECONDS:-12}" \
        -DGENLESME_WERROR="$werror"
    cmake --build "$build_dir" -j "$jobs"
}
part build build
unit_tests() { # unit_tests BUILD_DIR
    QT_QPA_PLATFORM=offscreen run_group "$1" unit -j "$jobs"
}
part "unit tests" unit_tests "$build_dir"

# The web page: the WebAssembly module gives the native tool's text for the cross check's rows,
# and the page works in headless chromium as a Turkish phone user has it, offline included, and
# in Firefox ESR and WebKitGTK (each a test of its own).
part "web tests" run_group "$build_dir" web --verbose

# The sources as the checked-in .clang-format and .clang-tidy want them; any finding fails.
part style env GENLESME_BUILD_DIR="$build_dir" tools/check_style.sh

# The unit tests once more under AddressSanitizer and UndefinedBehaviorSanitizer, in a tree of
# its own built at -O1 (quick to build, still fast to run). Any report fails the run: ASan
# halts on the first error, UBSan is built not to recover, and leaks count as errors (the Qt
# tests need no suppressions). The build runs the test binaries too (test discovery), so the
# options apply to it as well. Warnings are the main build's business: GCC warns falsely
# under its sanitizers.
sanitize="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all"
asan_env=(ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1)
asan_build() {
    cmake -S . -B "$asan_dir" -G Ninja -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="$sanitize" \
        -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
        -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" -DGENLESME_WERROR=OFF \
        -DGENLESME_BUILD_GUI=ON -DGENLESME_BUILD_TESTS=ON
    env "${asan_env[@]}" cmake --build "$asan_dir" -j "$jobs"
}
part "sanitizers: build" asan_build
asan_unit_tests() {
    (
        export "${asan_env[@]}"
        unit_tests "$asan_dir"
    )
}
part "sanitizers: unit tests" asan_unit_tests

# The same digits on every platform: calculation tests and batch output of cross builds for
# aarch64, s390x, i686 and Windows under qemu-user and wine, compared with this build's tool.
part "cross check" run_group "$build_dir" cross --verbose

# Bounded fuzzing of the number reading, the calculation and the batch lines: a few seconds
# per target with clang's libFuzzer and the sanitizers (fuzz/run.sh runs them longer).
part fuzzing run_group "$build_dir" fuzz --verbose

# Desktop integration and packaging, from the main build: the desktop entry and the AppStream
# metadata as installed validate; the Debian package builds with the Qt run-time packages among
# its dependencies.
package() {
    DESTDIR="$stage" cmake --install "$build_dir" --prefix /usr >/dev/null
    desktop-file-validate "$stage/usr/share/applications/org.genlesme.genlesme.desktop"
    appstreamcli validate --no-net "$stage/usr/share/metainfo/org.genlesme.genlesme.metainfo.xml"
    rm -rf "$build_dir/package"
    cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$build_dir/package"
    local version
    version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
    tests/app/check_package.sh \
        "$build_dir/package/genlesme_${version}_$(dpkg --print-architecture).deb" "$version"
}
part package package

# The real window under a virtual X display: the program maps its window and ends with status
# 0 when closed, and a broken stored style ends start-up with 1; used as a user and a screen
# reader meet it; without a window manager and at a scaling factor of 1.5 it keeps on its
# screen.
part window run_group "$build_dir" x11 --verbose

# The Windows programs, cross-built against a static Qt for MinGW-w64, their installer, and
# their tests under wine (the first run on a machine builds that Qt: about 40 minutes on two
# cores, and the cache keeps it for later runs).
part Windows run_group "$build_dir" windows --verbose

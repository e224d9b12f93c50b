#!/usr/bin/env bash
# Installs what is missing, builds everything and runs every test.
set -euo pipefail
cd "$(dirname "$0")"
source tools/deps.sh

ensure_packages "${BUILD_PACKAGES[@]}" "${TEST_PACKAGES[@]}" "${BENCH_PACKAGES[@]}" \
    "${STYLE_PACKAGES[@]}" "${WEB_PACKAGES[@]}" "${WEB_TEST_PACKAGES[@]}"
ensure_npm
ensure_locale tr_TR.UTF-8

jobs=$(nproc 2>/dev/null || echo 2)
build_dir=${GENLESME_BUILD_DIR:-build/test}
asan_dir=${GENLESME_ASAN_BUILD_DIR:-build/asan}
stage=$(mktemp -d)

# Each part is timed, and the times printed at the end, a failed part's last, so that a slow
# part shows itself.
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

# Runs one CTest label's tests (tests/CMakeLists.txt names them).
run_group() { # run_group BUILD_DIR LABEL [CTEST_OPTION...]
    local dir=$1 label=$2
    shift 2
    ctest --test-dir "$dir" -L "^$label\$" --output-on-failure --no-tests=error "$@"
}

# The benchmarks are built (not run) so that they keep compiling; the web page because the
# Debian package carries it.
build() {
    cmake --preset test -B "$build_dir" \
        ${GENLESME_FUZZ_SECONDS:+-DGENLESME_FUZZ_SECONDS="$GENLESME_FUZZ_SECONDS"}
    cmake --build "$build_dir" -j "$jobs"
}
part build build
unit_tests() { # unit_tests BUILD_DIR
    QT_QPA_PLATFORM=offscreen run_group "$1" unit -j "$jobs"
}
part "unit tests" unit_tests "$build_dir"

# The web page: the WebAssembly module against the native tool, and the page in headless
# chromium, Firefox ESR and WebKitGTK.
part "web tests" run_group "$build_dir" web --verbose

# The sources as the checked-in .clang-format and .clang-tidy want them; any finding fails.
part style env GENLESME_BUILD_DIR="$build_dir" tools/check_style.sh

# The unit tests again under ASan and UBSan, at -O1 (quick to build, fast to run); any report,
# leaks included, fails. The build runs the test binaries (test discovery), so it gets the
# options too. No -Werror here: GCC warns falsely under its sanitizers.
asan_env=(ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1)
asan_build() {
    cmake --preset asan -B "$asan_dir"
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

# The same digits on every platform: cross builds for aarch64, s390x, i686 and Windows, under
# qemu-user and wine, compared with this build's tool.
part "cross check" run_group "$build_dir" cross --verbose

# A few seconds of libFuzzer per target (fuzz/run.sh runs them longer).
part fuzzing run_group "$build_dir" fuzz --verbose

# The installed desktop entry and AppStream metadata validate, and the Debian package builds.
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

# The real window under a virtual X display, as a user and a screen reader meet it.
part window run_group "$build_dir" x11 --verbose

# The Windows programs, cross-built against a static Qt for MinGW-w64, and their installer,
# tested under wine (the first run builds that Qt: about 40 minutes on two cores, then cached).
part Windows run_group "$build_dir" windows --verbose

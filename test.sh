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

# The benchmarks are built too (not run), so that they keep compiling and are checked below;
# the web page too, which the Debian package carries.
build_dir=${GENLESME_BUILD_DIR:-build/test}
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DGENLESME_BUILD_GUI=ON \
    -DGENLESME_BUILD_TESTS=ON -DGENLESME_BUILD_BENCH=ON -DGENLESME_BUILD_WEB=ON \
    -DGENLESME_WERROR="$werror"
cmake --build "$build_dir" -j "$jobs"
QT_QPA_PLATFORM=offscreen ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"

# The web page: the WebAssembly module gives the native tool's text for the cross check's rows,
# and the page works in headless chromium as a Turkish phone user has it, offline included.
tests/web/run.sh "$build_dir/wasm/web/site" "$build_dir/cli/genlesme-cli"

# The sources as the checked-in .clang-format and .clang-tidy want them; any finding fails.
GENLESME_BUILD_DIR="$build_dir" tools/check_style.sh

# The whole suite once more under AddressSanitizer and UndefinedBehaviorSanitizer, in a tree of
# its own built at -O1 (quick to build, still fast to run). Any report fails the run: ASan
# halts on the first error, UBSan is built not to recover, and leaks count as errors (the Qt
# tests need no suppressions). The build runs the test binaries too (test discovery), so the
# options apply to it as well. Warnings are the main build's business: GCC warns falsely
# under its sanitizers.
sanitize="-O1 -g -fno-omit-frame-pointer -fsanitize=address,undefined -fno-sanitize-recover=all"
asan_dir=${GENLESME_ASAN_BUILD_DIR:-build/asan}
asan_env=(ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:detect_stack_use_after_return=1
    UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1)
cmake -S . -B "$asan_dir" -G Ninja -DCMAKE_BUILD_TYPE= -DCMAKE_CXX_FLAGS="$sanitize" \
    -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
    -DCMAKE_SHARED_LINKER_FLAGS="-fsanitize=address,undefined" -DGENLESME_WERROR=OFF \
    -DGENLESME_BUILD_GUI=ON -DGENLESME_BUILD_TESTS=ON
env "${asan_env[@]}" cmake --build "$asan_dir" -j "$jobs"
env "${asan_env[@]}" QT_QPA_PLATFORM=offscreen ctest --test-dir "$asan_dir" --output-on-failure \
    -j "$jobs"

# The same digits on every platform: calculation tests and batch output of cross builds for
# aarch64, s390x, i686 and Windows under qemu-user and wine, compared with this build's tool.
tools/cross_check.sh "$build_dir/cli/genlesme-cli"

# Bounded fuzzing of the number reading, the calculation and the batch lines: a few seconds
# per target with clang's libFuzzer and the sanitizers (fuzz/run.sh runs them longer).
fuzz/run.sh "${GENLESME_FUZZ_SECONDS:-12}"

# Desktop integration, packaging and the real window, from the main build: the desktop entry
# and the AppStream metadata as installed validate; the Debian package builds with the Qt
# run-time packages among its dependencies; under a virtual X display the program maps its
# window and ends with status 0 when closed, and a broken stored style ends start-up with 1;
# without a window manager and at a scaling factor of 1.5 the window keeps on its screen.
stage=$(mktemp -d)
trap 'rm -rf "$stage"' EXIT
DESTDIR="$stage" cmake --install "$build_dir" --prefix /usr >/dev/null
desktop-file-validate "$stage/usr/share/applications/org.genlesme.genlesme.desktop"
appstreamcli validate --no-net "$stage/usr/share/metainfo/org.genlesme.genlesme.metainfo.xml"
rm -rf "$build_dir/package"
cpack --config "$build_dir/CPackConfig.cmake" -G DEB -B "$build_dir/package"
version=$(sed -n 's/^CMAKE_PROJECT_VERSION:STATIC=//p' "$build_dir/CMakeCache.txt")
tests/app/check_package.sh \
    "$build_dir/package/genlesme_${version}_$(dpkg --print-architecture).deb" "$version"
tests/app/window_lifecycle.sh "$build_dir/app/genlesme" "$build_dir/tests/app/genlesme_broken_style"
tests/ui/window_details.sh "$build_dir/app/genlesme"
tests/ui/window_placement.sh "$build_dir/app/genlesme"

# The Windows programs, cross-built against a static Qt for MinGW-w64, their installer, and
# their tests under wine (the first run on a machine builds that Qt: about 15 minutes).
tests/windows/run.sh "$build_dir/cli/genlesme-cli"

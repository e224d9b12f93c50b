#!/usr/bin/env bash
# Same digits on every platform: builds the calculation's unit tests and genlesme-cli with
# Debian's cross compilers for aarch64, s390x (big-endian), i686 (32-bit, no 128-bit integer
# type) and 64-bit Windows, runs them under qemu-user and wine, and compares the tool's output
# on seeded batches (tools/gen_check_rows.py, one per decimal separator, the comma one with its
# working) byte for byte with the native build's. Fails when a platform's unit tests fail or
# any output differs, and then prints the first differing rows.
#
# Usage: tools/cross_check.sh [NATIVE_GENLESME_CLI]
#   Without the argument the native genlesme-cli is built here too.
#   GENLESME_CROSS_PLATFORMS  the platforms to check (default: aarch64 s390x i686 mingw64)
#   GENLESME_CROSS_ROWS       rows per decimal separator (default 20000)
#   GENLESME_CROSS_SEED       seed of the batches (default 1015); the "." batch uses SEED + 1
#   GENLESME_CROSS_BUILD_DIR  where the builds go (default build/cross)
#   GENLESME_CROSS_JOBS       parallel compile jobs (default 2)
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
ensure_packages cmake ninja-build g++ "${CROSS_PACKAGES[@]}"

platforms=(${GENLESME_CROSS_PLATFORMS:-aarch64 s390x i686 mingw64})
rows=${GENLESME_CROSS_ROWS:-20000}
seed=${GENLESME_CROSS_SEED:-1015}
build_root=${GENLESME_CROSS_BUILD_DIR:-build/cross}
jobs=${GENLESME_CROSS_JOBS:-2}
werror=OFF
[ "${CI:-}" = true ] && werror=ON

start=$SECONDS
work=$(mktemp -d)
wine_prefix=""
wine_setup=""
cleanup() {
    if [ -n "$wine_prefix" ]; then
        [ -n "$wine_setup" ] && kill "$wine_setup" 2>/dev/null
        WINEPREFIX="$wine_prefix" wineserver -k 2>/dev/null || true
        rm -rf "$wine_prefix"
    fi
    rm -rf "$work"
}
trap cleanup EXIT

toolchain_of() {
    case $1 in
    aarch64) echo cmake/toolchains/aarch64-linux-gnu.cmake ;;
    s390x) echo cmake/toolchains/s390x-linux-gnu.cmake ;;
    i686) echo cmake/toolchains/i686-linux-gnu.cmake ;;
    mingw64) echo cmake/toolchains/x86_64-w64-mingw32.cmake ;;
    *)
        echo "cross_check: unknown platform '$1'" >&2
        return 1
        ;;
    esac
}

# Wine in a prefix of its own that lives as long as this script, without a display (no window
# or dialog can open, a crash is only reported), without the Mono and Gecko installers, and
# with one wine server kept running for all the programs. Setting up the prefix takes a while,
# so it runs in the background while the first platforms build.
start_wine() {
    wine_prefix=$(mktemp -d)
    export WINEPREFIX="$wine_prefix" WINEDEBUG=-all WINEARCH=win64
    export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
    unset DISPLAY WAYLAND_DISPLAY
    wineserver -p
    {
        wineboot --init
        wine reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
    } >"$work/wine-setup.log" 2>&1 &
    wine_setup=$!
}

elapsed() {
    echo "$((SECONDS - start)) s"
}

# Native output of both batches: the reference.
native=${1:-}
if [ -z "$native" ]; then
    cmake -S . -B "$build_root/native" -G Ninja -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DGENLESME_BUILD_GUI=OFF -DGENLESME_BUILD_TESTS=OFF -DGENLESME_WERROR="$werror" >/dev/null
    cmake --build "$build_root/native" -j "$jobs" --target genlesme-cli
    native=$build_root/native/cli/genlesme-cli
fi
separators=(, .)
# Both batches write each row's tank, pre-charge and EN 12828 check (--tank --standard), at a
# valve and temperature of each separator's own; the comma batch also writes each row's
# working (--explain), so that every step's value is compared too.
batch_options() { # INDEX
    if [ "$1" -eq 0 ]; then
        echo --explain --tank --standard 3:90
    else
        echo --tank --standard 6.5:75 --margin 0.3
    fi
}
for i in 0 1; do
    sep=${separators[$i]}
    python3 tools/gen_check_rows.py $((seed + i)) "$rows" "$sep" >"$work/rows$i"
    status=0
    # shellcheck disable=SC2046 # the options are words by design
    "$native" --batch --separator "$sep" $(batch_options $i) <"$work/rows$i" >"$work/native$i.out" \
        2>"$work/native$i.err" || status=$?
    echo "$status" >"$work/native$i.status"
done
echo "cross check: $rows rows per separator (seeds $seed, $((seed + 1))), native output ready ($(elapsed))"

# Prints the first rows whose output lines differ, with their input; writes how many differ
# to COUNT_FILE.
show_differences() { # ROWS EXPECTED ACTUAL PLATFORM COUNT_FILE
    python3 - "$@" <<'EOF'
import sys
rows, want, got = (open(path, "rb").read().split(b"\n") for path in sys.argv[1:4])
shown = 0
differing = sum(1 for i in range(max(len(want), len(got)))
                if (want[i] if i < len(want) else None) != (got[i] if i < len(got) else None))
print(f"    {differing} of {len(rows) - 1} rows differ; the first ones:")
with open(sys.argv[5], "w") as count:
    count.write(f"{differing}\n")
for i in range(max(len(want), len(got))):
    w = want[i] if i < len(want) else b"(no line)"
    g = got[i] if i < len(got) else b"(no line)"
    if w != g:
        row = rows[i] if i < len(rows) else b""
        print(f"    line {i + 1}: input  {row[:160]!r}")
        print(f"      native:  {w[:200]!r}")
        print(f"      {sys.argv[4]}: {g[:200]!r}")
        shown += 1
        if shown == 5:
            break
EOF
}

# Native text with the platform's line ends: Windows programs write text mode (CR LF).
expected_text() { # PLATFORM FILE
    if [ "$1" = mingw64 ]; then
        sed 's/$/\r/' "$2"
    else
        cat "$2"
    fi
}

if [[ " ${platforms[*]} " == *" mingw64 "* ]]; then
    start_wine
fi

failures=()
summary=()
for platform in "${platforms[@]}"; do
    toolchain=$(toolchain_of "$platform")
    dir=$build_root/$platform
    exe=""
    [ "$platform" = mingw64 ] && exe=.exe
    rm -f "$work/calc_tests.log" "$work/extended_x87_test.log"
    if [ "$platform" = mingw64 ] && [ -n "$wine_setup" ]; then
        wait "$wine_setup" || cat "$work/wine-setup.log"
        wine_setup=""
    fi

    echo "== $platform: building ($(elapsed))"
    if ! cmake -S . -B "$dir" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
        -DCMAKE_BUILD_TYPE=Release -DCMAKE_CXX_FLAGS_RELEASE="-O2 -DNDEBUG" \
        -DGENLESME_BUILD_GUI=OFF -DGENLESME_BUILD_TESTS=ON \
        -DGENLESME_WERROR="$werror" -DGENLESME_GTEST_SOURCE_DIR=/usr/src/googletest \
        -DCMAKE_GTEST_DISCOVER_TESTS_DISCOVERY_MODE=PRE_TEST >"$work/configure.log" 2>&1; then
        tail -n 30 "$work/configure.log"
        failures+=("$platform: configuring failed")
        continue
    fi
    # Each program that builds is run, even when another does not: the batch still tells
    # whether the results differ when a test fails to compile. An old program must not stand
    # in for one that failed to build, so the programs are built afresh.
    programs=(tests/calc/calc_tests tests/calc/extended_x87_test cli/genlesme-cli)
    for program in "${programs[@]}"; do
        rm -f "$dir/$program$exe"
    done
    if ! cmake --build "$dir" -j "$jobs" --target calc_tests extended_x87_test genlesme-cli \
        -- -k 0 >"$work/build.log" 2>&1; then
        grep -E -A3 'error|FAILED' "$work/build.log" | head -n 30
        failures+=("$platform: build failed")
    fi

    # The emulator the toolchain file names runs the platform's programs.
    read -r -a runner <<<"$(sed -n 's/^set(CMAKE_CROSSCOMPILING_EMULATOR \(.*\))$/\1/p' \
        "$toolchain")"

    echo "== $platform: unit tests ($(elapsed))"
    for test in calc_tests extended_x87_test; do
        [ -e "$dir/tests/calc/$test$exe" ] || continue
        if ! "${runner[@]}" "$dir/tests/calc/$test$exe" --gtest_brief=1 >"$work/$test.log" 2>&1; then
            echo "  $test failed:"
            { grep -m1 -A7 'Failure' "$work/$test.log" || tail -n 20 "$work/$test.log"; } |
                sed 's/^/    /'
            grep '^\[  FAILED  \] .*)$' "$work/$test.log" | head -n 10 | sed 's/^/    /' || true
            failures+=("$platform: $test failed")
        fi
    done
    # Where long double is the x87 format the comparison with the hardware must run.
    if [ "$platform" = i686 ] || [ "$platform" = mingw64 ]; then
        if [ -e "$work/extended_x87_test.log" ] && grep -q 'SKIPPED' "$work/extended_x87_test.log"; then
            failures+=("$platform: the x87 comparison was skipped")
        fi
    fi

    if [ ! -e "$dir/cli/genlesme-cli$exe" ]; then
        summary+=("$platform: no genlesme-cli to compare")
        continue
    fi
    echo "== $platform: batches ($(elapsed))"
    identical=0
    total=0
    for i in 0 1; do
        sep=${separators[$i]}
        status=0
        # shellcheck disable=SC2046
        "${runner[@]}" "$dir/cli/genlesme-cli$exe" --batch --separator "$sep" \
            $(batch_options $i) <"$work/rows$i" >"$work/out" 2>"$work/err" || status=$?
        expected_text "$platform" "$work/native$i.out" >"$work/want.out"
        expected_text "$platform" "$work/native$i.err" >"$work/want.err"
        rows_here=$(wc -l <"$work/rows$i")
        total=$((total + rows_here))
        if ! cmp -s "$work/want.out" "$work/out"; then
            echo "  output differs with separator '$sep':"
            show_differences "$work/rows$i" "$work/want.out" "$work/out" "$platform" \
                "$work/differing"
            identical=$((identical + rows_here - $(cat "$work/differing")))
            failures+=("$platform: output differs (separator '$sep')")
        else
            identical=$((identical + rows_here))
        fi
        # The diagnostics of the lines that cannot be calculated, and the exit status.
        if ! cmp -s "$work/want.err" "$work/err"; then
            echo "  standard error differs with separator '$sep':"
            diff "$work/want.err" "$work/err" | head -n 10 | cut -c1-200
            failures+=("$platform: standard error differs (separator '$sep')")
        fi
        if [ "$status" != "$(cat "$work/native$i.status")" ]; then
            failures+=("$platform: exit status $status, native $(cat "$work/native$i.status")")
        fi
    done
    summary+=("$platform: $identical of $total rows identical")
done

echo "cross check done in $(elapsed):"
printf '  %s\n' "${summary[@]}"
if [ "${#failures[@]}" -ne 0 ]; then
    echo "cross check FAILED:" >&2
    printf '  %s\n' "${failures[@]}" >&2
    exit 1
fi

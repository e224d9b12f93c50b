#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer) and
# runs each for the given number of seconds (default 60), one after the other.
#   fuzz/run.sh [seconds] [target...]
# New inputs go to <build>/corpus/<target>, next to the seeds in fuzz/corpus/<target>; an
# input that breaks a property is kept in <build>/artifacts and ends the script with failure.
# GENLESME_FUZZ_BUILD_DIR chooses the build folder (default build/fuzz), GENLESME_FUZZ_JOBS the
# number of parallel compile jobs (default 2).
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
shift || true
targets=("$@")

build_dir=${GENLESME_FUZZ_BUILD_DIR:-build/fuzz}
cmake --preset fuzz -B "$build_dir" >/dev/null
# Without names, every target the build defines (fuzz/CMakeLists.txt).
[ "${#targets[@]}" -eq 0 ] && mapfile -t targets <"$build_dir/fuzz/targets.txt"
cmake --build "$build_dir" -j "${GENLESME_FUZZ_JOBS:-2}" --target genlesme_fuzzers

# Reports of either sanitizer end the run; a leak is a failure too.
export ASAN_OPTIONS=halt_on_error=1:detect_leaks=1:abort_on_error=0
export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

for target in "${targets[@]}"; do
    corpus="$build_dir/corpus/$target"
    artifacts="$build_dir/artifacts/$target"
    log="$build_dir/$target.log"
    mkdir -p "$corpus" "$artifacts"
    echo "== $target: ${seconds}s"
    # -max_len lets the inputs grow long enough for the linear-work checks to matter;
    # -timeout reports a hang as a failure.
    if ! "$build_dir/fuzz/$target" "$corpus" "fuzz/corpus/$target" \
        -dict=fuzz/dictionary.txt -max_len=8192 -timeout=20 -rss_limit_mb=2048 \
        -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="$artifacts/" >"$log" 2>&1; then
        tail -n 60 "$log"
        echo "$target found a failure; the input is in $artifacts, the log in $log" >&2
        exit 1
    fi
    grep -E '^(Done|stat::(number_of_executed_units|new_units_added|peak_rss_mb))' "$log"
done

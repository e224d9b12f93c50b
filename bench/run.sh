#!/usr/bin/env bash
# Runs the benchmarks and prints each figure as a ratio against its baseline, both measured in
# this run on this machine:
#   1. CalculateTankVolume per call against plain double arithmetic (strtod, snprintf), plus
#      the reading of huge pasted texts, per character, at 1 MiB against 1 KiB;
#   2. genlesme-cli --batch on a million rows against awk on the same file, and its peak memory
#      on a million rows against a hundred thousand;
#   3. the window's start-up to its first paint and peak memory against a bare Qt window, and
#      the window's stored layout alone against both, to tell the content from the program;
#   4. the error box's opening for a message quoting 50,000 to 400,000 characters without a
#      space, per character against 50,000 and against the same text with spaces.
# GENLESME_BENCH_BUILD_DIR chooses the build folder (default build/bench), GENLESME_BENCH_ROWS
# the batch size (default 1000000), GENLESME_BENCH_STARTS the start-ups timed (default 20).
set -euo pipefail
cd "$(dirname "$0")/.."
source tools/deps.sh
ensure_packages "${BUILD_PACKAGES[@]}" "${BENCH_PACKAGES[@]}"

build_dir=${GENLESME_BENCH_BUILD_DIR:-build/bench}
rows=${GENLESME_BENCH_ROWS:-1000000}
starts=${GENLESME_BENCH_STARTS:-20}
cmake --preset bench -B "$build_dir" >/dev/null
cmake --build "$build_dir" -j 2 --target bench_calc genlesme-cli bench_bare_window \
    bench_plain_form bench_genlesme_window bench_message_box >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

ratio() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.2f", a / b }'; }

# The median of the numbers on standard input.
median() { sort -g | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

echo "1. The calculation per call"
"$build_dir/bench/bench_calc" --benchmark_filter='^(TankVolume|PlainDoubleBaseline)$' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null >"$work/call.csv"
# CSV: name,iterations,real_time,cpu_time,time_unit,...; the medians of five repetitions.
cpu_of() { awk -F, -v name="\"$1_median\"" '$1 == name { print $4 }' "$work/call.csv"; }
calc_ns=$(cpu_of TankVolume)
plain_ns=$(cpu_of PlainDoubleBaseline)
printf '   CalculateTankVolume %.0f ns, plain double %.0f ns: ratio %s (goal at most 2)\n' \
    "$calc_ns" "$plain_ns" "$(ratio "$calc_ns" "$plain_ns")"

"$build_dir/bench/bench_calc" --benchmark_filter='^ReadLongText/.*/(1024|1048576)$' \
    --benchmark_repetitions=5 --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2>/dev/null >"$work/long.csv"
for shape in zeros exponent_zeros spaces sevens_refused; do
    small=$(awk -F, -v name="\"ReadLongText/$shape/1024_median\"" '$1 == name { print $4 / 1024 }' "$work/long.csv")
    large=$(awk -F, -v name="\"ReadLongText/$shape/1048576_median\"" '$1 == name { print $4 / 1048576 }' "$work/long.csv")
    printf '   reading %-15s per character at 1 MiB against 1 KiB: ratio %s (linear: about 1 or less)\n' \
        "$shape" "$(ratio "$large" "$small")"
done

echo "2. genlesme-cli --batch, $rows rows"
awk -v rows="$rows" -f bench/gen_rows.awk >"$work/rows.tsv"
awk -v rows="$((rows / 10))" -f bench/gen_rows.awk >"$work/rows_tenth.tsv"
# The best of three runs each, interleaved, so that both see the same machine.
best_cli=; best_awk=; rss_cli=; rss_tenth=
for _ in 1 2 3; do
    /usr/bin/time -f '%e %M' -o "$work/cli.time" "$build_dir/cli/genlesme-cli" --batch \
        --separator . <"$work/rows.tsv" >"$work/cli.out"
    /usr/bin/time -f '%e %M' -o "$work/awk.time" env LC_ALL=C awk -F'\t' \
        -f bench/tank_volume.awk "$work/rows.tsv" >"$work/awk.out"
    /usr/bin/time -f '%e %M' -o "$work/tenth.time" "$build_dir/cli/genlesme-cli" --batch \
        --separator . <"$work/rows_tenth.tsv" >/dev/null
    read -r t_cli m_cli <"$work/cli.time"
    read -r t_awk _ <"$work/awk.time"
    read -r _ m_tenth <"$work/tenth.time"
    best_cli=$(printf '%s\n' $best_cli "$t_cli" | sort -g | head -1)
    best_awk=$(printf '%s\n' $best_awk "$t_awk" | sort -g | head -1)
    rss_cli=$m_cli
    rss_tenth=$m_tenth
done
[ "$(wc -l <"$work/cli.out")" -eq "$rows" ] || { echo "genlesme-cli wrote a wrong number of lines" >&2; exit 1; }
printf '   genlesme-cli %s s, awk %s s: throughput ratio %s (goal at least 2)\n' \
    "$best_cli" "$best_awk" "$(ratio "$best_awk" "$best_cli")"
printf '   peak memory %s KiB on %s rows against %s KiB on %s: ratio %s (constant: about 1)\n' \
    "$rss_cli" "$rows" "$rss_tenth" "$((rows / 10))" "$(ratio "$rss_cli" "$rss_tenth")"
printf '   results differing from awk'"'"'s in the last digits: %s of %s lines\n' \
    "$(paste "$work/cli.out" "$work/awk.out" | awk -F'\t' '$1 != $2' | wc -l)" "$rows"

echo "3. Start-up to the first paint, QT_QPA_PLATFORM=${QT_QPA_PLATFORM:=offscreen}, $starts starts each"
export QT_QPA_PLATFORM
# Wall time in milliseconds and peak memory in KiB of one start, from outside the process.
start_once() {
    local begin end
    begin=$EPOCHREALTIME
    /usr/bin/time -f '%M' -o "$work/start.rss" "$1" >/dev/null 2>&1
    end=$EPOCHREALTIME
    awk -v b="$begin" -v e="$end" 'BEGIN { printf "%.3f ", (e - b) * 1000 }'
    cat "$work/start.rss"
}
: >"$work/bare.txt"
: >"$work/plain.txt"
: >"$work/genlesme.txt"
# Warm the file cache, then interleave the programs so that all see the same machine.
for program in bench_bare_window bench_plain_form bench_genlesme_window; do
    start_once "$build_dir/bench/$program" >/dev/null
done
for _ in $(seq "$starts"); do
    start_once "$build_dir/bench/bench_bare_window" >>"$work/bare.txt"
    start_once "$build_dir/bench/bench_plain_form" >>"$work/plain.txt"
    start_once "$build_dir/bench/bench_genlesme_window" >>"$work/genlesme.txt"
done
bare_ms=$(cut -d' ' -f1 "$work/bare.txt" | median)
plain_ms=$(cut -d' ' -f1 "$work/plain.txt" | median)
own_ms=$(cut -d' ' -f1 "$work/genlesme.txt" | median)
bare_kb=$(cut -d' ' -f2 "$work/bare.txt" | median)
plain_kb=$(cut -d' ' -f2 "$work/plain.txt" | median)
own_kb=$(cut -d' ' -f2 "$work/genlesme.txt" | median)
printf '   genlesme %.1f ms, bare window %.1f ms (medians): ratio %s (goal at most 1.15)\n' \
    "$own_ms" "$bare_ms" "$(ratio "$own_ms" "$bare_ms")"
printf '   peak memory genlesme %s KiB, bare window %s KiB: ratio %s (goal at most 1.15)\n' \
    "$own_kb" "$bare_kb" "$(ratio "$own_kb" "$bare_kb")"
printf '   the stored layout alone (same widgets, nothing of the program) against the bare window:\n'
printf '   time ratio %s, memory ratio %s; the program against the layout alone: %s and %s\n' \
    "$(ratio "$plain_ms" "$bare_ms")" "$(ratio "$plain_kb" "$bare_kb")" \
    "$(ratio "$own_ms" "$plain_ms")" "$(ratio "$own_kb" "$plain_kb")"

echo "4. The error box for a long message, QT_QPA_PLATFORM=$QT_QPA_PLATFORM"
"$build_dir/bench/bench_message_box" --benchmark_format=csv 2>/dev/null >"$work/box.csv"
# CSV: name,iterations,real_time,cpu_time,time_unit,...; the mean of three openings, in ms.
box_ms() { awk -F, -v name="\"OpenMessageBox/$1/$2/iterations:3\"" '$1 == name { print $3 }' "$work/box.csv"; }
for length in 50000 100000 200000 400000; do
    printf '   %6s characters without a space: %7.1f ms; per character against 50,000: ratio %s\n' \
        "$length" "$(box_ms long_word "$length")" \
        "$(ratio "$(box_ms long_word "$length")" "$(awk -v l="$length" -v t="$(box_ms long_word 50000)" 'BEGIN { print t * l / 50000 }')")"
done
printf '   400000 characters with spaces: %.1f ms; without against with: ratio %s (goal: about 1, well under a second)\n' \
    "$(box_ms spaced 400000)" "$(ratio "$(box_ms long_word 400000)" "$(box_ms spaced 400000)")"

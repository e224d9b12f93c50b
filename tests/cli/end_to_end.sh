#!/usr/bin/env bash
# Runs the real genlesme-cli executable the way scripts use it: arguments, standard streams,
# exit statuses, locale and line-at-a-time answers in batch mode.
# Usage: end_to_end.sh PATH_TO_GENLESME_CLI EXPECTED_VERSION
set -uo pipefail

cli=$1
version=$2
failures=0
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# check NAME EXPECTED_STATUS EXPECTED_STDOUT EXPECTED_STDERR_SUBSTRING [--stdin TEXT] -- ARGS...
check() {
    local name=$1 want_status=$2 want_out=$3 want_err=$4
    shift 4
    local input=""
    if [ "$1" = --stdin ]; then
        input=$2
        shift 2
    fi
    shift # --
    printf '%s' "$input" | "$cli" "$@" >"$work/out" 2>"$work/err"
    local status=$?
    local out err
    out=$(cat "$work/out"; echo x)
    out=${out%x}
    err=$(cat "$work/err")
    [ "$status" -eq "$want_status" ] || fail "$name: exit status $status, expected $want_status"
    [ "$out" = "$want_out" ] || fail "$name: stdout '$out', expected '$want_out'"
    if [ -z "$want_err" ]; then
        [ -z "$err" ] || fail "$name: unexpected stderr '$err'"
    else
        [[ "$err" == *"$want_err"* ]] || fail "$name: stderr '$err' lacks '$want_err'"
    fi
}

nl=$'\n'
cr=$'\r'
tab=$'\t'

check single-comma 0 "97,608 lt$nl" "" -- --separator , 100 3 5 panel
check single-dot 0 "141.12 lt$nl" "" -- 100 3 5 dokum --separator=.
check negative-after-dashes 0 "-27,888 lt$nl" "" -- --separator , -- 100 3 -10 0
check negative-without-dashes 2 "" "unknown option '-10'" -- --separator , 100 3 -10 0
check turkish-radiator 0 "141,12 lt$nl" "" -- --separator , 100 3 5 DÖKÜM
check unknown-radiator 2 "" "unknown radiator type 'x'" -- 100 3 5 x
check calculation-failure 1 "" "genlesme-cli: '2,8' is not a valid floating point value" \
    -- --separator . 100 2,8 5 0
check missing-arguments 2 "" "Try 'genlesme-cli --help'" --
check bad-separator 2 "" "--separator takes exactly one character" -- --separator ab 1 2 3 0
check unknown-option 2 "" "unknown option '--frobnicate'" -- --frobnicate
# The help as a user reads it on Linux, written out by hand: every placeholder filled in.
help=$(cat "$(dirname "$0")/help.txt"; echo x)
check help 0 "${help%x}" "" -- --help
check help-short 0 "${help%x}" "" -- -h
check version 0 "genlesme-cli $version$nl" "" -- --version

# Without --separator the locale decides; the C locale has the full stop.
LC_ALL=C check locale-c 0 "19.0084608 lt$nl" "" -- 24 2.8 3 0
# Only the numeric category counts: macOS's ssh sends LC_CTYPE=UTF-8, which names no locale.
if locale -a 2>/dev/null | grep -qix 'tr_TR.utf8'; then
    printf '#!/bin/sh\nexec env -u LC_ALL -u LC_NUMERIC LANG=tr_TR.UTF-8 LC_CTYPE=UTF-8 "%s" "$@"\n' \
        "$cli" >"$work/broken-ctype"
    chmod +x "$work/broken-ctype"
    cli=$work/broken-ctype check broken-character-type 0 "94,8192 lt$nl" "" -- 100 2,8 5 0
fi

check batch 1 "97,608 lt${nl}error${tab}'2.8' is not a valid floating point value${nl}error${tab}the line is not valid UTF-8${nl}error${tab}expected 4 tab-separated fields (CAPACITY, HEIGHT, STOREYS, RADIATOR), found 1${nl}70,56 lt$nl" \
    "line 3: the line is not valid UTF-8" \
    --stdin "100${tab}3${tab}5${tab}0${cr}${nl}100${tab}2.8${tab}5${tab}0${nl}$(printf '\377')${tab}3${tab}5${tab}0${nl}${nl}35${tab}3${tab}10${tab}1" \
    -- --batch --separator ,
check batch-all-good 0 "97,608 lt${nl}0,585648 lt$nl" "" \
    --stdin "100${tab}3${tab}5${tab}0${nl}1${tab}1${tab}1${tab}0${nl}" -- --separator , --batch
check batch-with-operands 2 "" "--batch reads its values from standard input" -- --batch 100

# Streaming: each answer arrives while the input is still open, one line at a time.
coproc CLI { "$cli" --batch --separator ,; }
# Bash forgets CLI_PID once it reaps the finished coprocess; keep it while the tool is still
# waiting for input.
cli_pid=$CLI_PID
printf '100\t3\t5\t0\n' >&"${CLI[1]}"
if read -r -t 10 answer <&"${CLI[0]}"; then
    [ "$answer" = "97,608 lt" ] || fail "streaming: first answer '$answer'"
else
    fail "streaming: no answer to the first line while the input stays open"
fi
printf '100\t3\t5\t1\n' >&"${CLI[1]}"
if read -r -t 10 answer <&"${CLI[0]}"; then
    [ "$answer" = "141,12 lt" ] || fail "streaming: second answer '$answer'"
else
    fail "streaming: no answer to the second line"
fi
exec {CLI[1]}>&-
wait "$cli_pid"
status=$?
[ "$status" -eq 0 ] || fail "streaming: exit status $status"

# Standard input that cannot be read is said so in the tool's words, with the system's reason.
"$cli" --batch <"$work" >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "stdin a directory: exit status $status"
[ "$(cat "$work/err")" = "genlesme-cli: cannot read standard input: Is a directory" ] ||
    fail "stdin a directory: '$(cat "$work/err")'"
"$cli" --batch <&- >"$work/out" 2>"$work/err"
status=$?
[ "$status" -eq 1 ] || fail "stdin closed: exit status $status"
[ "$(cat "$work/err")" = "genlesme-cli: cannot read standard input: Bad file descriptor" ] ||
    fail "stdin closed: '$(cat "$work/err")'"

# A command line holding control characters is echoed escaped.
check escaped-option 2 "" "unknown option '--x\\x1B[2J'" -- "--x"$'\e'"[2J"

# The working, as the help describes it.
[ "$("$cli" --separator , --explain 100 3 5 1 | sed -n 6p)" = \
    "Depo hacmi        V = 0,0336 × W × (h + 2) = 0,0336 × 1200 × (1,5 + 2) = 141,12 lt" ] ||
    fail "explain: V's line"

# Many lines: one output line each, in order.
lines=100000
awk -v n=$lines 'BEGIN { for (i = 0; i < n; i++) printf "%d\t3\t5\t%d\r\n", i, i % 2 }' \
    >"$work/many.tsv"
"$cli" --batch --separator , <"$work/many.tsv" >"$work/many.out"
status=$?
[ "$status" -eq 0 ] || fail "many lines: exit status $status"
[ "$(wc -l <"$work/many.out")" -eq $lines ] || fail "many lines: $(wc -l <"$work/many.out") lines out"
[ "$(sed -n '101p' "$work/many.out")" = "97,608 lt" ] || fail "many lines: line 101 is wrong"

if [ "$failures" -ne 0 ]; then
    echo "$failures check(s) failed" >&2
    exit 1
fi
echo "all end-to-end checks passed"

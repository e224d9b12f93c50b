#!/usr/bin/env bash
# genlesme-cli.exe under wine in a Turkish prefix, as a Windows user meets it:
# - Turkish letters in the arguments ("döküm", a non-ASCII --separator) arrive whole: Windows
#   hands them over as UTF-16, whatever the ANSI code page;
# - in a console (wine maps its Unix terminal to one; `script` gives it a terminal) the help
#   and the diagnostics read as written, not as UTF-8 bytes shown in the console's code page;
#   into a pipe the same text goes as UTF-8 bytes, lines ending in CR LF;
# - the help says where the separator comes from on Windows and gives a Windows example.
# Usage: cli_console.sh GENLESME-CLI.EXE
# Expects WINEPREFIX to name a prefix made under a Turkish locale.
set -euo pipefail

cli=$(realpath "$1")
export LANG=tr_TR.UTF-8 LC_ALL=tr_TR.UTF-8 WINEDEBUG=-all
: "${WINEPREFIX:?WINEPREFIX must name the Turkish prefix}"

fail() {
    echo "cli_console: $*" >&2
    exit 1
}

# Runs the program with standard output and error into pipes; sets `out`, `err` and `status`.
run_piped() {
    local err_file
    err_file=$(mktemp)
    status=0
    out=$(wine "$cli" "$@" 2>"$err_file") || status=$?
    err=$(cat "$err_file")
    rm -f "$err_file"
}

# Runs the program in a terminal wide enough for every line, which wine makes its console;
# prints the lines the terminal shows. Wine draws the console on the terminal: it may move the
# cursor right over a blank and redraw a line from its start after a CR. The exit status is
# the pipes' business (run_piped).
run_in_console() {
    local command
    command="stty cols 300 rows 100; $(printf '%q ' wine "$cli" "$@") || true"
    timeout 120 script -qefc "$command" /dev/null </dev/null |
        perl -CSD -pe 's/\e\[(\d*)C/" " x ($1 || 1)/ge; s/\e\[[0-9;?]*[A-Za-z]//g;
                       s/\r+$//; s/^.*\r//'
}

# --- Arguments --------------------------------------------------------------------------------
run_piped --separator , 100 3 5 döküm
[ "$status" = 0 ] && [ "$out" = $'141,12 lt\r' ] ||
    fail "'--separator , 100 3 5 döküm' gave status $status, '$out' ($err)"
run_piped --separator '٫' 100 3 5 Döküm
[ "$status" = 0 ] && [ "$out" = $'141٫12 lt\r' ] ||
    fail "'--separator ٫ 100 3 5 Döküm' gave status $status, '$out' ($err)"
run_piped --separator , 100 3 5 dökümü
[ "$status" = 2 ] && grep -qF "unknown radiator type 'dökümü'" <<<"$err" ||
    fail "an unknown Turkish radiator gave status $status: $err"
echo "cli_console: Turkish arguments: döküm gives 141,12 lt, the separator ٫ 141٫12 lt," \
    "dökümü is named in the error"

# --- The help, into a pipe and in a console -----------------------------------------------------
run_piped --help
[ "$status" = 0 ] || fail "--help ended with $status"
help=$(tr -d '\r' <<<"$out")
grep -qF '(Kapalı Genleşme Deposu Hesabı)' <<<"$help" || fail "--help into a pipe is not UTF-8"
[ "$(grep -c $'\r$' <<<"$out")" = "$(wc -l <<<"$out")" ] ||
    fail "--help into a pipe has lines that do not end in CR LF"
grep -qF "separator of Windows' regional settings is used" <<<"$help" ||
    fail "--help does not say that the separator comes from the regional settings"
grep -qF 'type rows.txt | genlesme-cli --batch --separator ,' <<<"$help" ||
    fail "--help gives no Windows batch example"
! grep -qE 'LC_ALL|LC_NUMERIC|LANG|printf' <<<"$help" || fail "--help describes Linux: $help"
echo "cli_console: --help into a pipe: UTF-8 with CR LF, the regional settings, 'type rows.txt |'"

console=$(run_in_console --help)
grep -qF '(Kapalı Genleşme Deposu Hesabı)' <<<"$console" ||
    fail "--help in a console reads: $(grep -F Kapal <<<"$console")"
grep -qF '1 or dokum (döküm) for cast sectional radiators' <<<"$console" ||
    fail "--help in a console reads: $(grep -F dokum <<<"$console")"
console=$(run_in_console --separator , 100 3 5 çelik)
grep -qF "genlesme-cli: unknown radiator type 'çelik'" <<<"$console" ||
    fail "an error in a console reads: $console"
console=$(run_in_console --separator , 100 3 5 döküm)
[ "$console" = '141,12 lt' ] || fail "a result in a console reads: $console"
echo "cli_console: in a console: the help, an error and a result read as written"

#!/usr/bin/env bash
# ./run.sh where the display named does not answer (or none is named) says so in its own words
# and ends with exit status 1 before it installs or builds anything: the package tools it would
# ask are stand-ins here that say every package is missing and note that they were asked.
# Usage: expect_run_sh_no_display.sh path/to/run.sh
set -uo pipefail

run_sh=$1
failures=0
fail() {
    echo "expect_run_sh_no_display: FAIL: $*" >&2
    failures=$((failures + 1))
}

tools=$(mktemp -d)
trap 'rm -rf "$tools"' EXIT
for tool in dpkg-query apt-get sudo; do
    printf '#!/bin/sh\necho "%s $*" >>"%s/asked"\nexit 1\n' "$tool" "$tools" >"$tools/$tool"
    chmod +x "$tools/$tool"
done

while IFS='|' read -r display expected; do
    named=(-u DISPLAY)
    [ -n "$display" ] && named=(DISPLAY="$display")
    rm -f "$tools/asked"
    output=$(env -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "${named[@]}" PATH="$tools:$PATH" \
        timeout 120 "$run_sh" 2>&1 >/dev/null)
    status=$?
    [ ! -e "$tools/asked" ] ||
        fail "DISPLAY='$display': packages asked about first: $(head -n 1 "$tools/asked")"
    [ "$status" -eq 1 ] || fail "DISPLAY='$display': exit status $status, expected 1"
    [ "$(head -n 1 <<<"$output")" = "$expected" ] || fail "DISPLAY='$display': said '$output'"
    grep -q 'xvfb-run ./run.sh' <<<"$output" || fail "DISPLAY='$display': no advice: '$output'"
done <<CASES
:4093|Cannot reach the display named by DISPLAY=:4093: no display server answers.
|No display is available (neither DISPLAY nor WAYLAND_DISPLAY is set).
CASES

if [ "$failures" -ne 0 ]; then
    exit 1
fi
echo "expect_run_sh_no_display: ./run.sh reports a display that is missing or does not answer"

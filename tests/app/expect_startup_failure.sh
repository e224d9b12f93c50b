#!/usr/bin/env bash
# Runs a program that must end during start-up, without a display: exit status 1 and the
# expected message on standard error.
# Usage: expect_startup_failure.sh program expected-message
set -uo pipefail

program=$1
expected=$2

output=$(QT_QPA_PLATFORM=offscreen timeout 30 "$program" 2>&1 >/dev/null)
status=$?
if [ "$status" -ne 1 ]; then
    printf 'exit status %s, expected 1; output:\n%s\n' "$status" "$output" >&2
    exit 1
fi
if ! grep -qF -- "$expected" <<<"$output"; then
    printf 'the message "%s" is missing; output:\n%s\n' "$expected" "$output" >&2
    exit 1
fi

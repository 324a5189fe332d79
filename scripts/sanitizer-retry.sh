#!/usr/bin/env bash
# Runs one program of the AddressSanitizer build. LeakSanitizer's exit-time
# tracer stops every thread through ptrace and now and then faults inside
# itself; only then is the program run once more. Any other failure stands.
# The program's own output is checked too: the game run by the program tests
# reports its sanitizer's messages there.
set -u
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
# Both streams pass through unchanged, each also copied to its file.
{ { "$@" | tee "$out"; exit "${PIPESTATUS[0]}"; } 2>&1 1>&3 3>&- | tee "$err" >&2 3>&-; rc=${PIPESTATUS[0]}; } 3>&1
if [ "$rc" -ne 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$out" "$err"; then
    echo "sanitizer-retry: the leak tracer itself failed; running again" >&2
    "$@"
    rc=$?
fi
exit "$rc"

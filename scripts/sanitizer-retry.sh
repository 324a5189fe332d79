#!/usr/bin/env bash
# Runs one program of the AddressSanitizer build. LeakSanitizer's exit-time
# tracer stops every thread through ptrace and now and then faults inside
# itself; only then is the program run once more. Any other failure stands.
set -u
err=$(mktemp)
trap 'rm -f "$err"' EXIT
# stderr goes through tee into the file, stdout straight through.
{ "$@" 2>&1 1>&3 3>&- | tee "$err" >&2 3>&-; rc=${PIPESTATUS[0]}; } 3>&1
if [ "$rc" -ne 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$err"; then
    echo "sanitizer-retry: the leak tracer itself failed; running again" >&2
    "$@"
    rc=$?
fi
exit "$rc"

#!/usr/bin/env bash
# Runs one program of the AddressSanitizer build. LeakSanitizer's exit-time
# tracer stops every thread through ptrace and scans their stacks and
# thread-local blocks; on some machines it faults inside itself while the GL
# driver's threads are alive (reproducibly, for the same programs). Only then
# is the program run once more, with the leak check off: the address and
# undefined-behaviour checks still apply, and any other failure stands. A run
# in which a test failed is not run again, though the tracer failed too: a
# second run could pass by chance and hide that test's verdict.
# The program's own output is checked too: the game run by the program tests
# reports its sanitizer's messages there, and inherits the options.
set -u
out=$(mktemp)
err=$(mktemp)
trap 'rm -f "$out" "$err"' EXIT
# Both streams pass through unchanged, each also copied to its file.
{ { "$@" | tee "$out"; exit "${PIPESTATUS[0]}"; } 2>&1 1>&3 3>&- | tee "$err" >&2 3>&-; rc=${PIPESTATUS[0]}; } 3>&1
if [ "$rc" -ne 0 ] && grep -q "LeakSanitizer has encountered a fatal error" "$out" "$err" &&
    ! grep -q '^\[  FAILED  \]' "$out" "$err"; then
    echo "sanitizer-retry: the leak tracer itself failed; running again without the leak check" >&2
    ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" "$@"
    rc=$?
fi
exit "$rc"

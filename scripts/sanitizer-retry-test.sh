#!/usr/bin/env bash
# Tests scripts/sanitizer-retry.sh with a stand-in program that fails its
# first run in a set way and passes every run after it.
set -uo pipefail
retry="$(cd "$(dirname "$0")" && pwd)/sanitizer-retry.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# What the first run prints | its exit | the wrapper's expected exit | runs
cases=(
  '[  PASSED  ] 3 tests.|0|0|1'
  '[  PASSED  ] 3 tests.\n==1==LeakSanitizer has encountered a fatal error.|1|0|2'
  '[  FAILED  ] Suite.Name (20 ms)\n==1==LeakSanitizer has encountered a fatal error.|1|1|1'
  '[  FAILED  ] Suite.Name (20 ms)|1|1|1'
  '==1==ERROR: AddressSanitizer: heap-use-after-free|1|1|1'
)
cat >"$work/program" <<'PROGRAM'
#!/usr/bin/env bash
# The first run prints $FIRST_OUTPUT and exits with $FIRST_EXIT; later ones pass.
echo run >>"$RUNS_FILE"
if [ "$(wc -l <"$RUNS_FILE")" -eq 1 ]; then
  printf '%b\n' "$FIRST_OUTPUT"
  exit "$FIRST_EXIT"
fi
echo "[  PASSED  ] 3 tests."
PROGRAM
chmod +x "$work/program"
failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r output first expected runs <<<"$c"
  rm -f "$work/runs"
  status=0
  RUNS_FILE="$work/runs" FIRST_OUTPUT="$output" FIRST_EXIT="$first" \
    bash "$retry" "$work/program" >/dev/null 2>&1 || status=$?
  got_runs=$(wc -l <"$work/runs")
  if [ "$status" -ne "$expected" ] || [ "$got_runs" -ne "$runs" ]; then
    echo "sanitizer-retry-test: '$output': exit $status after $got_runs run(s), expected $expected after $runs" >&2
    failed=1
  fi
done
[ "$failed" -eq 0 ] && echo "sanitizer-retry-test: ${#cases[@]} cases passed"
exit "$failed"

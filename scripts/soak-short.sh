#!/usr/bin/env bash
# CI's short soak: both games' sanitizer builds played at once for a couple of
# minutes each through the title, the select, matches and results (see
# soak.py); a report, a crash or a walk that never reaches a match fails.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-2}
out=build/debug/soak-short
rm -rf "$out"
pids=()
for game in velka dorna; do
  python3 scripts/soak.py "$game" debug --minutes "$minutes" --copies 1 --min-matches 1 --grace 7 \
    --out "$out/$game" >"$out-$game.log" 2>&1 &
  pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
cat "$out"-velka.log "$out"-dorna.log
exit $status

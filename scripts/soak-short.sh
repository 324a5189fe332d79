#!/usr/bin/env bash
# CI's short soak: both games' sanitizer builds played at once for a couple of
# minutes each through the title, the select, matches and results (see
# soak.py); a report, a crash or a walk that never reaches a match fails.
# As a player's game runs: each game on half the machine's cores, velka with
# the software driver asked for a drawing thread of its own, dorna with the
# driver left to its own choice.
set -euo pipefail
cd "$(dirname "$0")/.."
minutes=${1:-2}
out=build/debug/soak-short
rm -rf "$out"
# The cores this script may use (it may itself run pinned), split in two.
read -r -a mine < <(python3 -c 'import os; print(*sorted(os.sched_getaffinity(0)))')
n=${#mine[@]}
half=$((n / 2 > 0 ? n / 2 : 1))
join() { local IFS=,; echo "$*"; }
declare -A cores=([velka]="$(join "${mine[@]:0:half}")" [dorna]="$(join "${mine[@]:$((n > 1 ? half : 0))}")")
declare -A driver=([velka]="--lp-threads 1" [dorna]="")
pids=()
for game in velka dorna; do
  # shellcheck disable=SC2086
  python3 scripts/soak.py "$game" debug --minutes "$minutes" --copies 1 --min-matches 1 --grace 7 \
    --cores "${cores[$game]}" --cores-per-copy "$half" ${driver[$game]} \
    --out "$out/$game" >"$out-$game.log" 2>&1 &
  pids+=($!)
done
status=0
for p in "${pids[@]}"; do wait "$p" || status=1; done
cat "$out"-velka.log "$out"-dorna.log
exit $status

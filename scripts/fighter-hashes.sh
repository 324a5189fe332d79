#!/usr/bin/env bash
# Runs battlerun for every ordered pair of built fighters (computer both,
# two seeds, 3,000 updates) and writes each run's hash lines and result to
# OUTDIR/P1-P2-SEED.txt, so two trees' runs can be compared with `diff -r`.
# The result line's timing is dropped: it differs from run to run.
#
#   scripts/fighter-hashes.sh GAMEDIR BATTLERUN OUTDIR [FIGHTER...]
#
# Without fighter names it takes every fighter with a folder under fighters/.
set -euo pipefail

if [[ $# -lt 3 ]]; then
    echo "usage: $0 GAMEDIR BATTLERUN OUTDIR [FIGHTER...]" >&2
    exit 2
fi
game=$1 battlerun=$2 out=$3
shift 3
if [[ $# -gt 0 ]]; then
    fighters=("$@")
else
    root="$(cd "$(dirname "$0")/.." && pwd)"
    mapfile -t fighters < <(find "$root/fighters" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)
fi
seeds=(1 2)
updates=3000

mkdir -p "$out"
failed=0
for p1 in "${fighters[@]}"; do
    for p2 in "${fighters[@]}"; do
        for seed in "${seeds[@]}"; do
            file="$out/$p1-$p2-$seed.txt"
            if ! "$battlerun" "$game" --seed "$seed" --updates "$updates" --p1 "$p1" --p2 "$p2" \
                --computer both --hashes 2>/dev/null |
                sed 's/ cpu_us_per_update .*$//' >"$file"; then
                echo "failed: $p1 $p2 seed $seed" >&2
                failed=1
            fi
        done
    done
done
echo "${#fighters[@]} fighters, $((${#fighters[@]} * ${#fighters[@]} * ${#seeds[@]})) runs in $out"
exit "$failed"

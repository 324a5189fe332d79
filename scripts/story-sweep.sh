#!/usr/bin/env bash
# Runs every stage of every dorna fighter's story at every level with the
# computer on side 1 and prints one row per run: whether the stage ended and
# who won, the updates run, the most objects alive at once, and the CPU time
# of an update in the first and the second half (a measure for a person:
# the machine's load moves it).
#
#   scripts/story-sweep.sh GAMEDIR DORNARUN [UPDATES] [JOBS]
#
# UPDATES defaults to 100,000, JOBS (runs at once) to 2.
set -euo pipefail

if [[ $# -lt 2 ]]; then
    echo "usage: $0 GAMEDIR DORNARUN [UPDATES] [JOBS]" >&2
    exit 2
fi
game=$1 dornarun=$2 updates=${3:-100000} jobs=${4:-2}
root="$(cd "$(dirname "$0")/.." && pwd)"
mapfile -t fighters < <(find "$root/earlier/fighters" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)

echo "fighter stage level ended won updates objects_most us_first us_second"
for f in "${fighters[@]}"; do
    for stage in 1 2; do
        for level in 0 1 2 3; do echo "$f $stage $level"; done
    done
done | xargs -P "$jobs" -L1 bash -c '
    out=$("$0" "$1" --seed 1 --updates "$2" --p1 "$3" --story "$4" --level "$5" --computer 1 2>/dev/null)
    # "result: rounds LIVES P2 updates N ..." and the story line.
    read -r lives ran < <(sed -n "s/^result: rounds \([0-9]*\) [0-9]* updates \([0-9]*\).*/\1 \2/p" <<<"$out")
    read -r first second us1 us2 < <(sed -n \
        "s/.* objects most \([0-9]*\) \([0-9]*\) least -*[0-9]* cpu_us_per_update \([0-9.]*\) \([0-9.]*\).*/\1 \2 \3 \4/p" <<<"$out")
    ended=no won=-
    if [[ $ran -lt $2 ]]; then
        ended=yes
        if [[ $lives -gt 0 ]]; then won=player; else won=opponent; fi
    fi
    most=$(( first > second ? first : second ))
    echo "$3 $4 $5 $ended $won $ran $most $us1 $us2"
' "$dornarun" "$game" "$updates" | sort -k1,1 -k2n -k3n

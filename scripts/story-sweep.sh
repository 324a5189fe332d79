#!/usr/bin/env bash
# Runs every stage of every fighter's story at every level, once with the
# computer on side 1 and once with an idle player (no computer, no inputs),
# and prints one row per run: whether the stage ended and who won, the
# updates run, the most objects alive at once in the first and the second
# half, and the CPU time of an update in each half (a measure for a person:
# the machine's load moves it).
#
#   scripts/story-sweep.sh velka|dorna GAMEDIR RUNNER [UPDATES] [JOBS]
#
# RUNNER is the game's runner (battlerun for velka, dornarun for dorna) and
# GAMEDIR its game folder. The fighters are the game's fighter folders; a
# fighter's stages are as many as its story table has (the runner tells,
# refusing a stage beyond them). UPDATES defaults to 100,000, JOBS (runs at
# once) to 2.
set -euo pipefail

if [[ $# -lt 3 || ( $1 != velka && $1 != dorna ) ]]; then
    echo "usage: $0 velka|dorna GAMEDIR RUNNER [UPDATES] [JOBS]" >&2
    exit 2
fi
game=$1 dir=$2 run=$3 updates=${4:-100000} jobs=${5:-2}
root="$(cd "$(dirname "$0")/.." && pwd)"
folder=$root/fighters
[[ $game == dorna ]] && folder=$root/earlier/fighters
mapfile -t fighters < <(find "$folder" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)

echo "fighter stage level player ended won updates most_first most_second us_first us_second"
for f in "${fighters[@]}"; do
    # "--story 255: NAME's story has N stages".
    stages=$("$run" "$dir" --seed 1 --updates 1 --p1 "$f" --story 255 2>&1 |
        sed -n "s/.*'s story has \([0-9]*\) stage.*/\1/p" || true)
    for ((stage = 1; stage <= ${stages:-0}; ++stage)); do
        for level in 0 1 2 3; do
            for player in computer idle; do echo "$f $stage $level $player"; done
        done
    done
done | xargs -P "$jobs" -L1 bash -c '
    control=()
    [[ $6 == computer ]] && control=(--computer 1)
    out=$("$0" "$1" --seed 1 --updates "$2" --p1 "$3" --story "$4" --level "$5" "${control[@]}" 2>/dev/null)
    ran=$(sed -n "s/^result: rounds [0-9]* [0-9]* updates \([0-9]*\).*/\1/p" <<<"$out")
    read -r first second us1 us2 < <(sed -n \
        "s/.* objects most \([0-9]*\) \([0-9]*\) least -*[0-9]* cpu_us_per_update \([0-9.]*\) \([0-9.]*\).*/\1 \2 \3 \4/p" <<<"$out")
    won=$(sed -n "s/.* won by \([a-z]*\) at .*/\1/p" <<<"$out")
    ended=no
    [[ -n $won || ${ran:-0} -lt $2 ]] && ended=yes
    echo "$3 $4 $5 $6 $ended ${won:--} ${ran:--} ${first:--} ${second:--} ${us1:--} ${us2:--}"
' "$run" "$dir" "$updates" | sort -k1,1 -k2n -k3n -k4,4

#!/usr/bin/env bash
# Runs every stage of every fighter's story at every level, for each seed and
# each player asked for, and prints one row per run: whether the stage ended
# and who won, the updates run, the most objects alive at once in the first
# and the second half, the CPU time of an update in each half (a measure for
# a person: the machine's load moves it) and "still", the updates at the
# run's end since either side's health last changed. An undecided run with a
# long "still" is a fight that stands still.
#
#   scripts/story-sweep.sh [--seeds A-B] [--players LIST] velka|dorna GAMEDIR RUNNER [UPDATES] [JOBS]
#
# RUNNER is the game's runner (battlerun for velka, dornarun for dorna) and
# GAMEDIR its game folder. The fighters are the game's fighter folders; a
# fighter's stages are as many as its story table has (the runner tells,
# refusing a stage beyond them). --seeds takes a seed or a range (default 1);
# --players a comma-separated list of computer (the computer on side 1),
# striking (walks in and strikes over and over), idle (no input) and mixer
# (walks in, strikes with each button, jumps and uses a card, every 32
# updates), by default the first three. UPDATES defaults to 100,000, JOBS (runs at once) to 2.
set -euo pipefail

usage() {
    echo "usage: $0 [--seeds A-B] [--players computer,striking,idle,mixer] velka|dorna GAMEDIR RUNNER [UPDATES] [JOBS]" >&2
    exit 2
}
seeds=1 players=computer,striking,idle
while [[ $# -gt 0 && $1 == --* ]]; do
    [[ $# -ge 2 ]] || usage
    case $1 in
    --seeds) seeds=$2 ;;
    --players) players=$2 ;;
    *) usage ;;
    esac
    shift 2
done
[[ $# -ge 3 && ( $1 == velka || $1 == dorna ) ]] || usage
if [[ $seeds =~ ^([0-9]+)-([0-9]+)$ ]]; then
    first=${BASH_REMATCH[1]} last=${BASH_REMATCH[2]}
elif [[ $seeds =~ ^[0-9]+$ ]]; then
    first=$seeds last=$seeds
else
    usage
fi
IFS=, read -r -a playerList <<<"$players"
for p in "${playerList[@]}"; do
    [[ $p == computer || $p == striking || $p == idle || $p == mixer ]] || usage
done
game=$1 dir=$2 run=$3 updates=${4:-100000} jobs=${5:-2}
root="$(cd "$(dirname "$0")/.." && pwd)"
folder=$root/fighters
[[ $game == dorna ]] && folder=$root/earlier/fighters
mapfile -t fighters < <(find "$folder" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)

# The striking player: right and button 1, then right alone, every 8
# updates, right walking toward the opponent.
strike=$(mktemp)
# The mixer, 4 updates each: forward with button 2, forward, down with
# button 3, down, a jump forward, forward with button 3, the card button
# (6), a rest; over again every 32 updates.
mixer=$(mktemp)
trap 'rm -f "$strike" "$mixer"' EXIT
printf '0 0x18 0\n4 0x08 0\n' >"$strike"
export MIXER_SCRIPT=$mixer
printf '0 0x28 0\n4 0x08 0\n8 0x42 0\n12 0x02 0\n16 0x09 0\n20 0x48 0\n24 0x200 0\n28 0 0\n' >"$mixer"

echo "fighter stage level player seed ended won updates most_first most_second us_first us_second still"
for f in "${fighters[@]}"; do
    # "--story 255: NAME's story has N stages".
    stages=$("$run" "$dir" --seed 1 --updates 1 --p1 "$f" --story 255 2>&1 |
        sed -n "s/.*'s story has \([0-9]*\) stage.*/\1/p" || true)
    for ((stage = 1; stage <= ${stages:-0}; ++stage)); do
        for level in 0 1 2 3; do
            for player in "${playerList[@]}"; do
                for ((seed = first; seed <= last; ++seed)); do echo "$f $stage $level $player $seed"; done
            done
        done
    done
done | xargs -P "$jobs" -L1 bash -c '
    control=()
    [[ $7 == computer ]] && control=(--computer 1)
    [[ $7 == striking ]] && control=(--inputs "$3" --repeat 8 --toward)
    [[ $7 == mixer ]] && control=(--inputs "$MIXER_SCRIPT" --repeat 32 --toward)
    out=$("$0" "$1" --seed "$8" --updates "$2" --p1 "$4" --story "$5" --level "$6" "${control[@]}" 2>/dev/null)
    ran=$(sed -n "s/^result: rounds [0-9]* [0-9]* updates \([0-9]*\).*/\1/p" <<<"$out")
    read -r most1 most2 us1 us2 < <(sed -n \
        "s/.* objects most \([0-9]*\) \([0-9]*\) least -*[0-9]* cpu_us_per_update \([0-9.]*\) \([0-9.]*\).*/\1 \2 \3 \4/p" <<<"$out")
    won=$(sed -n "s/.* won by \([a-z]*\) at .*/\1/p" <<<"$out")
    still=$(sed -n "s/^story: .* still \([0-9]*\)$/\1/p" <<<"$out")
    ended=no
    [[ -n $won || ${ran:-0} -lt $2 ]] && ended=yes
    echo "$4 $5 $6 $7 $8 $ended ${won:--} ${ran:--} ${most1:--} ${most2:--} ${us1:--} ${us2:--} ${still:--}"
' "$run" "$dir" "$updates" "$strike" | sort -k1,1 -k2n -k3n -k4,4 -k5n

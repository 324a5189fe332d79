#!/usr/bin/env bash
# Plays every action of every fighter of a game through its runner's action
# mode (--action all): each card level 0..4, close and far, without a hold
# and with buttons 1 to 3 held for HOLD updates; one runner process per
# fighter, its match loaded once. Prints the runner's row of each case
# ("action: FIGHTER ID level N close|far hold N ..."), then a summary per
# fighter: the cases tried (the ids some code plays), those that came back to
# rest, the longest a case ran, the most objects alive, and the failures
# (not back at rest within 1,800 updates of the release, or past the object
# bound); the story actions that wait for the story's script ("script"),
# those that the story's control or script holds by their rules ("held", as
# the runners' table names them) and those that end the round (a defeat
# pose, "round") are counted apart. The exit status is 1 when any case
# failed.
#
#   scripts/action-audit.sh velka|dorna GAMEDIR RUNNER [JOBS] [HOLD]
#
# RUNNER is the game's runner (battlerun for velka, dornarun for dorna) and
# GAMEDIR its game folder; the fighters are the game's fighter folders, each
# against itself. JOBS (processes at once) defaults to 2, HOLD to 60.
set -euo pipefail

usage() {
    echo "usage: $0 velka|dorna GAMEDIR RUNNER [JOBS] [HOLD]" >&2
    exit 2
}
[[ $# -ge 3 && ( $1 == velka || $1 == dorna ) ]] || usage
game=$1 dir=$2 run=$3 jobs=${4:-2} hold=${5:-60}
root="$(cd "$(dirname "$0")/.." && pwd)"
folder=$root/fighters
[[ $game == dorna ]] && folder=$root/earlier/fighters
mapfile -t fighters < <(find "$folder" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)

# Each runner writes a file of its own: runners at once on one pipe would
# split each other's lines where their buffers fill.
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
printf '%s\n' "${fighters[@]}" | xargs -P "$jobs" -I{} sh -c \
    '"$0" "$1" --p1 "$3" --p2 "$3" --action all --card-level all --distance both \
        --hold "0,$2" >"$4/$3.txt" 2>/dev/null || true' "$run" "$dir" "$hold" {} "$out"
rows=$(cat "$out"/*.txt | grep '^action: ' | sort -k2,2 -k3n -k5n -k6,6 -k8n || true)
printf '%s\n' "$rows"
echo
awk '
    { f = $2; seen[f] = 1 }
    / unhandled / { next }
    {
        tried[f]++
        n = $0
        sub(/.* objects /, "", n)
        split(n, o, " ")
        if (o[1] + 0 > most[f]) most[f] = o[1] + 0
    }
    / ended [0-9]+ objects / {
        u = $10 + 0
        if (u > longest[f]) longest[f] = u
        if ($0 ~ / over/) failed[f]++
        else ended[f]++
        next
    }
    / script/ && !/ over/ { script[f]++; next }
    / held/ && !/ over/ { held[f]++; next }
    / fight ended/ && !/ over/ { round[f]++; next }
    { failed[f]++ }
    END {
        printf "%-10s %6s %6s %7s %7s %6s %6s %6s %6s\n", "fighter", "tried", "ended", "longest",
            "objects", "script", "held", "round", "failed"
        for (f in seen)
            printf "%-10s %6d %6d %7d %7d %6d %6d %6d %6d\n", f, tried[f], ended[f], longest[f], most[f],
                script[f], held[f], round[f], failed[f] | "sort"
        close("sort")
        for (f in failed) bad += failed[f]
        exit bad > 0
    }
' <<<"$rows"

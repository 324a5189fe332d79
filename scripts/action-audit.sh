#!/usr/bin/env bash
# Plays every action of every fighter of a game through its runner's action
# mode (--action all): each card level 0..4, close and far, without a hold
# and with buttons 1 to 3 held for HOLD updates, from every start (stand,
# crouch, hit, air, cornered, wall) and against both opponents (health kept
# full, and real); one runner process per fighter and start, its match
# loaded once. Prints the runner's row of each case ("action: FIGHTER ID
# level N close|far hold N start S opponent O ..."), then a table per
# fighter and start: the cases tried (the ids some code plays), those that
# came back to rest, the longest a case ran, the most objects alive, the
# most of the move's objects left alive at a case's end, the longest the
# move's objects outlived its rest, the most damage one case dealt the real
# opponent, the failures (not back at rest within 1,800 updates of the
# release, past the object bound, or an object of the move alive past the
# bound after its rest: "late"), and the objects the fighter's rules keep
# ("kept", as the runners' table names them); the story actions that wait
# for the story's script ("script"), those that the story's control or
# script holds by their rules ("held") and those that end the round (a
# defeat pose, or the real opponent knocked out: "round") are counted apart.
# Then each object left alive late, with the first case that shows it; last,
# the kept objects' table: each row the runners' table keeps for a fighter,
# with the updates from its move's start within which its rule ends it (its
# end and the runners' margin; "none": until the round's reset), the longest
# one of its objects lived in any case, the cases in which one outlasted its
# end, and the end its rule gives. A case whose kept object outlasted its end
# fails ("outlasted"), whatever else it is. The exit status is 1 when any
# case failed.
#
#   scripts/action-audit.sh velka|dorna GAMEDIR RUNNER [JOBS] [HOLD] [STARTS] [OPPONENTS]
#
# RUNNER is the game's runner (battlerun for velka, dornarun for dorna) and
# GAMEDIR its game folder; the fighters are the game's fighter folders, each
# against itself. JOBS (processes at once) defaults to 2, HOLD to 60,
# STARTS to all and OPPONENTS to both (the runner's --start and --opponent).
set -euo pipefail

usage() {
    echo "usage: $0 velka|dorna GAMEDIR RUNNER [JOBS] [HOLD] [STARTS] [OPPONENTS]" >&2
    exit 2
}
[[ $# -ge 3 && ( $1 == velka || $1 == dorna ) ]] || usage
game=$1 dir=$2 run=$3 jobs=${4:-2} hold=${5:-60} starts=${6:-all} opponents=${7:-both}
[[ $starts == all ]] && starts=stand,crouch,hit,air,cornered,wall
root="$(cd "$(dirname "$0")/.." && pwd)"
folder=$root/fighters
[[ $game == dorna ]] && folder=$root/earlier/fighters
mapfile -t fighters < <(find "$folder" -mindepth 1 -maxdepth 1 -type d -printf '%f\n' | sort)

# Each runner writes a file of its own: runners at once on one pipe would
# split each other's lines where their buffers fill.
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
for f in "${fighters[@]}"; do
    for s in ${starts//,/ }; do echo "$f $s"; done
done | xargs -P "$jobs" -L 1 sh -c \
    '"$0" "$1" --p1 "$5" --p2 "$5" --action all --card-level all --distance both \
        --hold "0,$2" --start "$6" --opponent "$3" >"$4/$5.$6.txt" 2>/dev/null || true' \
    "$run" "$dir" "$hold" "$opponents" "$out"
[[ -n $(ls "$out") ]] || { echo "no runner output" >&2; exit 1; }
rows=$(cat "$out"/*.txt | grep '^action: ' | sort -k2,2 -k10,10 -k3n -k5n -k7,7 -k9n -k12,12 || true)
cat "$out"/*.txt | grep '^kept: ' | sort -u >"$out/kept.rows" || true
printf '%s\n' "$rows"
echo
awk -v keptRows="$out/kept.rows" '
    BEGIN {
        while ((getline line < keptRows) > 0) {
            split(line, w, " ")
            kk = w[2] " " w[3] ":" w[4]
            keptEnd[kk] = w[6]
            text = line
            sub("^kept: [^ ]+ [^ ]+ [^ ]+ ends [^ ]+ ", "", text)
            keptText[kk] = text
        }
    }
    function field(name,    rest, v) {
        rest = $0
        if (!sub(".* " name " ", "", rest)) return ""
        split(rest, v, " ")
        return v[1]
    }
    { k = $2 " " $10; seen[k] = 1 }
    / unhandled / { next }
    {
        tried[k]++
        n = field("objects") + 0
        if (field("later") + 0 > n) n = field("later") + 0
        if (n > most[k]) most[k] = n
        o = field("outlived") + 0
        if (o > outlived[k]) outlived[k] = o
        d = field("damage") + 0
        if (d > damage[k]) damage[k] = d
        l = field("left")
        count = 0
        if (l != "none") {
            nl = split(l, parts, ",")
            for (i = 1; i <= nl; i++) {
                split(parts[i], p, "[x:]")
                count += p[2]
                if ($0 ~ / kept( |$)/) keptIds[k] = keptIds[k] (index("," keptIds[k] ",", "," p[1] ",") ? "" : (keptIds[k] == "" ? "" : ",") p[1])
                if ($0 ~ / late( |$)/ && !((k, p[1]) in lateCase)) {
                    lateCase[k, p[1]] = $3 " level " $5 " " $6 " hold " $8 " opponent " $12 " (" parts[i] ")"
                    lateList[++lates] = k SUBSEP p[1]
                }
            }
        }
        if (count > left[k]) left[k] = count
        kl = field("keptlife")
        if (kl != "none" && kl != "") {
            nk = split(kl, lives, ",")
            for (i = 1; i <= nk; i++) {
                split(lives[i], q, "[=/]")
                kk = $2 " " q[1]
                if (q[2] + 0 > longestKept[kk]) longestKept[kk] = q[2] + 0
                if ($0 ~ / outlasted( |$)/ && q[3] != "-" && q[2] + 0 > q[3] + 0) outlasted[kk]++
            }
        }
    }
    $13 == "ended" {
        u = $14 + 0
        if (u > longest[k]) longest[k] = u
        if ($0 ~ / over( |$)| late( |$)/) failed[k]++
        else ended[k]++
        next
    }
    / outlasted( |$)/ { failed[k]++; next }
    / script/ && !/ over/ { script[k]++; next }
    / held/ && !/ over/ { held[k]++; next }
    / fight ended/ && !/ over/ { round[k]++; next }
    { failed[k]++ }
    END {
        printf "%-10s %-8s %6s %6s %7s %7s %5s %8s %6s %6s %5s %5s %6s  %s\n", "fighter", "start",
            "cases", "ended", "longest", "objects", "left", "outlived", "damage", "script", "held",
            "round", "failed", "kept"
        for (k in seen) {
            split(k, fs, " ")
            printf "%-10s %-8s %6d %6d %7d %7d %5d %8d %6d %6d %5d %5d %6d  %s\n", fs[1], fs[2],
                tried[k], ended[k], longest[k], most[k], left[k], outlived[k], damage[k], script[k],
                held[k], round[k], failed[k], keptIds[k] == "" ? "-" : keptIds[k] | "sort"
        }
        close("sort")
        if (lates) {
            print ""
            print "objects alive late (fighter start object: the first case):"
            for (i = 1; i <= lates; i++) {
                split(lateList[i], kp, SUBSEP)
                print "  " kp[1] " " kp[2] ": " lateCase[kp[1], kp[2]] | "sort"
            }
            close("sort")
        }
        print ""
        print "kept objects (fighter object:sequence, updates from the move'"'"'s start within which"
        print "its rule ends it with the margin or none, the longest one lived, the cases it"
        print "outlasted that, and its end):"
        printf "%-10s %-8s %6s %8s %9s  %s\n", "fighter", "object", "ends", "longest", "outlasted",
            "end"
        for (kk in keptEnd) {
            split(kk, fo, " ")
            printf "%-10s %-8s %6s %8s %9d  %s\n", fo[1], fo[2], keptEnd[kk],
                (kk in longestKept) ? longestKept[kk] : "-", outlasted[kk], keptText[kk] | "sort"
        }
        close("sort")
        for (k in failed) bad += failed[k]
        exit bad > 0
    }
' <<<"$rows"

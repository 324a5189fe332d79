#!/usr/bin/env bash
# builds-agree.sh TOOLS OTHER_TOOLS SOURCE [SAMPLEDATA]: the runners of two
# builds of the same tree (a release build with one compiler, the sanitizer
# build with the other) play the same computer matches of both games on one
# sample game folder and must print the same per-update hashes, as a network
# peer may run either build. SAMPLEDATA (this build's where not given) writes
# the folder: the sanitizer build's takes minutes. Skipped (77) when the
# other build has no runners, or when a source of theirs is newer than them:
# a stale build would differ by design.
set -euo pipefail
tools="$1"
other="$2"
source="$3"
sampledata="${4:-$tools/sampledata}"
for runner in battlerun dornarun; do
  if [ ! -x "$other/$runner" ]; then
    echo "skipped: no other build's $runner in $other"
    exit 77
  fi
done
# The folders the runners are built from. A build relinks only a runner
# whose sources changed, so the newer of the other build's two runners
# must be newer than every source there.
folders=()
for f in platform engine common battle fighters shell scenario netplay earlier tools \
  tests/battlerun tests/fixtures; do
  folders+=("$source/$f")
done
newest="$other/battlerun"
[ "$other/dornarun" -nt "$newest" ] && newest="$other/dornarun"
stale=$(find "${folders[@]}" -type f \( -name '*.cpp' -o -name '*.h' \) -newer "$newest" -print -quit)
if [ -n "$stale" ]; then
  echo "skipped: $stale is newer than the other build's runners"
  exit 77
fi
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
"$sampledata" "$work/game" --earlier-game >/dev/null

# The hash lines only: the result line carries a timing.
compare() {
  local name="$1" runner="$2" game="$3"
  shift 3
  "$tools/$runner" "$game" "$@" --hashes 2>/dev/null | sed '$d' >"$work/this.txt"
  "$other/$runner" "$game" "$@" --hashes 2>/dev/null | sed '$d' >"$work/other.txt"
  if [ ! -s "$work/this.txt" ]; then
    echo "$name: no hashes"
    exit 1
  fi
  if ! cmp -s "$work/this.txt" "$work/other.txt"; then
    echo "$name: the builds part at (is $other up to date?)"
    paste "$work/this.txt" "$work/other.txt" |
      awk '$2 != $4 { print "update " $1 ": " $2 " here, " $4 " there"; exit }'
    exit 1
  fi
  echo "$name: $(wc -l <"$work/this.txt") updates agree"
}

for seed in 1 2 3 4 5 6 7 8; do
  compare "dorna bexla-bexla seed $seed" dornarun "$work/game/dorna" --seed "$seed" \
    --updates 20000 --p1 bexla --p2 bexla --computer both --level $((seed % 4))
done
for pair in "bexla tovik" "zimora grobb" "hovra kardis" "jandra tulva"; do
  set -- $pair
  compare "velka $1-$2" battlerun "$work/game" --seed 5 --updates 6000 --p1 "$1" --p2 "$2" \
    --computer both --level 2
done

# Spawns that once took two draws among one call's arguments (which the two
# compilers take in opposite orders): Tulva's sparks part the builds from
# update 511 when they do; Grobb, whose computer only recovers, plays a
# script of presses that fires its shots (from update 279).
compare "dorna tulva-kessin seed 2" dornarun "$work/game/dorna" --seed 2 --updates 600 \
  --p1 tulva --p2 kessin --computer both --level 3
for ((t = 60, i = 0; t < 600; t += 25, i++)); do
  words=(0x40 0x20 0x10 0x42 0x48 0x22 0x28 0x12 0x44 0x24 0x80 0x41 0x21)
  printf '%d %s 0\n%d 0 0\n' "$t" "${words[i % ${#words[@]}]}" $((t + 6))
done >"$work/presses.txt"
compare "velka grobb pressing, bexla" battlerun "$work/game" --seed 1 --updates 600 --p1 grobb \
  --p2 bexla --computer 2 --level 3 --inputs "$work/presses.txt"

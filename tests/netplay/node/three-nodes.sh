#!/usr/bin/env bash
# three-nodes.sh TOOLS [LOSS DUPLICATE [GAME]]: a host, a client and a
# spectator as three netplay_node processes on loopback play one match; the
# pairs they played (the spectator's from its saved replay) must be the same,
# and must give the same per-update battle hashes for two Bexlas in the
# game's runner (battlerun; dornarun for GAME dorna). A dorna match is played
# with words that lead to a knock-out, and must end by one before the pairs
# run out. VELKA_NETPLAY_FRAMES sets the match's length (600 frames where
# unset), NETPLAY_FRAME_MS the nodes' frame pace (16 ms where unset).
# NETPLAY_STRANGER=1 adds a stranger on another port of 127.0.0.1 that sends
# probe answers and acceptances at the client's and the spectator's port for
# the whole session: the nodes must play as without it, and nothing may
# reach the stranger's port.
set -euo pipefail
tools="$1"
loss="${2:-0}"
duplicate="${3:-0}"
game="${4:-velka}"
work="$(mktemp -d)"
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
frames="${VELKA_NETPLAY_FRAMES:-600}"
inputs=script
[ "$game" = dorna ] && inputs=knockout
# A port from this process's id, away from the ephemeral range's usual start.
port=$((20000 + $$ % 20000))
clientPort=0
watchPort=0
stranger="${NETPLAY_STRANGER:-0}"
if [ "$stranger" = 1 ]; then
  # The stranger must know the joiners' ports before they open them: three
  # ports the system has free, taken at once so they differ.
  read -r clientPort watchPort strangerPort < <(python3 -c '
import socket
s = [socket.socket(socket.AF_INET, socket.SOCK_DGRAM) for _ in range(3)]
for x in s: x.bind(("127.0.0.1", 0))
print(*[x.getsockname()[1] for x in s])')
  python3 "$(dirname "$0")/stranger.py" "$strangerPort" "$work/stranger.ready" "$work/stranger.txt" \
    "$clientPort" "$watchPort" &
  strangerPid=$!
  until [ -e "$work/stranger.ready" ]; do
    kill -0 "$strangerPid" 2>/dev/null || { echo "the stranger did not start" >&2; exit 1; }
    sleep 0.02
  done
fi
# Beside the stranger the joiners never give up on the host for its port's
# answers: on a busy machine the host may answer later than the two probe
# cycles (a quarter of a second) after which they rightly join another port
# of its address, and the stranger answers at once.
held=()
[ "$stranger" = 1 ] && held=(--held-cycles 1000000)
node() {
  "$tools/netplay_node" "${held[@]}" --seed 41 --frames "$frames" --loss "$loss" --duplicate "$duplicate" \
    --limit-ms 90000 --game "$game" --inputs "$inputs" --frame-ms "${NETPLAY_FRAME_MS:-16}" "$@"
}
node --role host --port "$port" --out "$work/host.txt" --ready "$work/host.ready" >"$work/host.out" &
hostPid=$!
# The joiners start once the host answers on its port: a joiner whose host
# is still starting takes the stranger's answers after two probe cycles.
until [ -e "$work/host.ready" ]; do
  kill -0 "$hostPid" 2>/dev/null || { echo "the host ended before it opened its port" >&2; cat "$work/host.out" >&2; exit 1; }
  sleep 0.02
done
node --role client --port "$clientPort" --host-port "$port" --out "$work/client.txt" >"$work/client.out" &
clientPid=$!
sleep 0.5
node --role spectator --port "$watchPort" --host-port "$port" --out "$work/spectator.txt" \
  >"$work/spectator.out" &
watchPid=$!
status=0
for pid in $hostPid $clientPid $watchPid; do wait "$pid" || status=1; done
if [ "$stranger" = 1 ]; then
  kill -TERM "$strangerPid"
  wait "$strangerPid" || true
  received="$(sed -n 's/^received //p' "$work/stranger.txt")"
  [ "$received" = 0 ] || {
    echo "$received datagrams reached the stranger's port:" >&2
    grep -v "^sent" "$work/stranger.txt" | sort | uniq -c >&2
    status=1
  }
  echo "the stranger sent $(sed -n 's/^sent //p' "$work/stranger.txt") datagrams and received $received"
fi
[ "$status" = 0 ] || { echo "a node failed" >&2; cat "$work"/*.out >&2; exit 1; }
cat "$work/host.out"
cmp "$work/host.out" "$work/client.out" || { echo "client differs" >&2; exit 1; }
cmp "$work/host.out" "$work/spectator.out" || { echo "spectator differs" >&2; exit 1; }
[ "$(wc -l <"$work/host.txt")" = "$frames" ] || { echo "short match" >&2; exit 1; }

seed="$(sed -n 's/^seed //p' "$work/host.out")"
# The game the build wrote once, where there is one (writing it takes seconds
# under the sanitizers).
runner=battlerun
gameDir="$work/game"
if [ "$game" = dorna ]; then
  if [ -d "$tools/sample-earlier-game" ]; then
    cp -r "$tools/sample-earlier-game" "$work/game"
  else
    "$tools/sampledata" "$work/game" --earlier-game >/dev/null
  fi
  runner=dornarun
  gameDir="$work/game/dorna"
elif [ -d "$tools/sample-game" ]; then
  cp -r "$tools/sample-game" "$work/game"
else
  "$tools/sampledata" "$work/game" >/dev/null
fi
for who in host client spectator; do
  SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy "$tools/$runner" "$gameDir" --seed "$seed" \
    --updates "$frames" --p1 bexla --p2 bexla --inputs "$work/$who.txt" --hashes |
    tee "$work/$who.run" | grep -v '^result:' >"$work/$who.hashes"
done
lines="$(wc -l <"$work/host.hashes")"
if [ "$game" = dorna ]; then
  # "result: rounds W1 W2 updates N ...": one side won its two rounds.
  result="$(grep '^result:' "$work/host.run")"
  [ "$lines" -lt "$frames" ] && echo "$result" | grep -Eq 'rounds (2 [01]|[01] 2) ' ||
    { echo "no knock-out: $result" >&2; exit 1; }
  echo "$result"
else
  [ "$lines" = "$frames" ] || { echo "battle ended early" >&2; exit 1; }
fi
cmp "$work/host.hashes" "$work/client.hashes" || { echo "client battle differs" >&2; exit 1; }
cmp "$work/host.hashes" "$work/spectator.hashes" || { echo "spectator battle differs" >&2; exit 1; }
echo "same $lines hashes on three nodes"

#!/usr/bin/env bash
# spectator-lost.sh TOOLS: a host, a client and a spectator as netplay_node
# processes on loopback; once the spectator has joined, the host and the
# client (its parent) are killed without a word. The spectator must notice
# and end with "peer lost" and status 2, as a player does, well before its
# time limit, instead of asking the dead parent for replay words.
set -euo pipefail
tools="$1"
work="$(mktemp -d)"
trap 'kill -9 $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
port=$((20000 + ($$ + 7919) % 20000))
node() {
  exec "$tools/netplay_node" --seed 43 --frames 1000000 --limit-ms 120000 "$@"
}
node --role host --port "$port" --out "$work/host.txt" >/dev/null 2>"$work/host.err" &
hostPid=$!
sleep 0.3
node --role client --port 0 --host-port "$port" --out "$work/client.txt" \
  >/dev/null 2>"$work/client.err" &
clientPid=$!
sleep 0.5
node --role spectator --port 0 --host-port "$port" --out "$work/spectator.txt" \
  >/dev/null 2>"$work/spectator.err" &
watchPid=$!
for _ in $(seq 200); do
  grep -q joined "$work/spectator.err" && break
  sleep 0.1
done
grep -q joined "$work/spectator.err" || { echo "the spectator did not join" >&2; cat "$work"/*.err >&2; exit 1; }
sleep 1  # the match under way
kill -9 "$hostPid" "$clientPid"
wait "$hostPid" "$clientPid" 2>/dev/null || true
# The parent is silent: the spectator's transport gives up after ten missed
# keep-alive rounds (about 5.5 s).
status=0
for _ in $(seq 300); do
  kill -0 "$watchPid" 2>/dev/null || break
  sleep 0.1
done
if kill -0 "$watchPid" 2>/dev/null; then
  echo "the spectator is still running 30 s after its parent was lost" >&2
  exit 1
fi
wait "$watchPid" || status=$?
[ "$status" = 2 ] || { echo "spectator status $status" >&2; cat "$work/spectator.err" >&2; exit 1; }
grep -q "netplay_node: peer lost" "$work/spectator.err" ||
  { echo "no lost-peer line:" >&2; cat "$work/spectator.err" >&2; exit 1; }
echo "the spectator ended: $(tail -n 1 "$work/spectator.err")"

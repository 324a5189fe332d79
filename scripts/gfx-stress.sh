#!/usr/bin/env bash
# Runs copies of the graphics stress program (tests/platform/gfxstress) side
# by side, each on an X server of its own, for minutes on end, and counts how
# many runs ended in a crash or a failed check.
#
#   scripts/gfx-stress.sh [-b BUILD] [-j COPIES] [-m MINUTES] [-c CORES]
#                         [-l LOOPS] [-t LP_THREADS] [-r SECONDS] [-M] [-w]
#                         [-o DIR]
#                         [-- GFXSTRESS-OPTION...]
#
#   -b  the build folder's preset name (default: default)
#   -j  copies at once (default 4)
#   -m  minutes in all (default 10)
#   -c  the cores the copies share, a taskset list (default: all)
#   -l  busy loops on each of those cores beside the copies (default 0)
#   -t  LP_NUM_THREADS for the software driver, or "unset" (default 1)
#   -r  seconds of one run of a copy before it starts again (default 120)
#   -M  glibc's checking allocator with freed memory overwritten
#   -w  hold the software driver's fence signal open (widen_signal_window.c)
#   -o  folder for each failed run's output (default: a new temporary one)
#
# A run that fails keeps its output; a line per failure goes to the
# terminal. The last line gives runs, failures and frames drawn; the exit
# status is 0 only when no run failed.
set -uo pipefail
cd "$(dirname "$0")/.."
build=default copies=4 minutes=10 cores="" loops=0 lpthreads=1 runSeconds=120 mcheck=0 widen=0 out=""
while getopts "b:j:m:c:l:t:r:Mwo:" opt; do
  case $opt in
    b) build=$OPTARG ;;
    j) copies=$OPTARG ;;
    m) minutes=$OPTARG ;;
    c) cores=$OPTARG ;;
    l) loops=$OPTARG ;;
    t) lpthreads=$OPTARG ;;
    r) runSeconds=$OPTARG ;;
    M) mcheck=1 ;;
    w) widen=1 ;;
    o) out=$OPTARG ;;
    *) exit 2 ;;
  esac
done
shift $((OPTIND - 1))
program="$PWD/build/$build/tools/gfxstress"
[ -x "$program" ] || { echo "gfx-stress: $program is not built" >&2; exit 2; }
[ -n "$out" ] || out=$(mktemp -d /tmp/gfx-stress.XXXXXX)
mkdir -p "$out"
[ -n "$cores" ] || cores="0-$(($(nproc) - 1))"
pin=(taskset -c "$cores")

pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null; done
  wait 2>/dev/null
}
trap cleanup EXIT INT TERM

# Busy loops at normal priority on each core, as other work on the machine.
if [ "$loops" -gt 0 ]; then
  for core in $(python3 -c "
import sys
s = set()
for part in sys.argv[1].split(','):
    a, _, b = part.partition('-')
    s.update(range(int(a), int(b or a) + 1))
print(' '.join(map(str, sorted(s))))" "$cores"); do
    for _ in $(seq "$loops"); do
      taskset -c "$core" bash -c 'while :; do :; done' &
      pids+=($!)
    done
  done
fi

end=$((SECONDS + minutes * 60))
copy() {
  local n=$1 runs=0 fails=0 frames=0 display log rc=0
  shift
  local xfile xpid
  xfile=$(mktemp)
  Xvfb -displayfd 3 -screen 0 800x600x24 -nolisten tcp 3>"$xfile" 2>/dev/null &
  xpid=$!
  until [ -s "$xfile" ]; do sleep 0.1; done
  display=$(head -1 "$xfile")
  rm -f "$xfile"
  while [ $SECONDS -lt $end ]; do
    local left=$((end - SECONDS))
    [ "$left" -gt "$runSeconds" ] && left=$runSeconds
    log="$out/copy$n-run$runs.txt"
    local t0=$SECONDS
    { (
      export DISPLAY=":$display" SDL_VIDEODRIVER=x11 SDL_AUDIODRIVER=dummy
      if [ "$lpthreads" = unset ]; then unset LP_NUM_THREADS; else export LP_NUM_THREADS=$lpthreads; fi
      preload=()
      [ "$widen" = 1 ] && preload+=("$(dirname "$program")/libwiden_signal_window.so")
      if [ "$mcheck" = 1 ]; then
        preload+=(libc_malloc_debug.so.0)
        export GLIBC_TUNABLES=glibc.malloc.check=3:glibc.malloc.perturb=165
      fi
      [ ${#preload[@]} -gt 0 ] && export LD_PRELOAD="${preload[*]}"
      # A run that hangs (a driver thread waiting on a freed condition, say)
      # is killed two minutes after its time and counts as failed.
      exec timeout -k 10 $((left + 120)) "${pin[@]}" "$program" --seconds "$left" "$@"
    ) >"$log" 2>&1; } 2>/dev/null
    rc=$?
    runs=$((runs + 1))
    frames=$((frames + $(sed -n 's/.* s, \([0-9]*\) frames.*/\1/p' "$log" | tail -1 | grep . || echo 0)))
    if [ $rc -ne 0 ]; then
      fails=$((fails + 1))
      echo "gfx-stress: copy $n run $runs failed (exit $rc, after $((SECONDS - t0)) s): $log"
      [ $rc -eq 2 ] && break  # a usage error: every run would fail
    else
      rm -f "$log"
    fi
  done
  kill "$xpid" 2>/dev/null
  echo "$runs $fails $frames" >"$out/copy$n.count"
}
for n in $(seq "$copies"); do
  copy "$n" "$@" &
  pids+=($!)
done
for n in $(seq "$copies"); do wait "${pids[$((${#pids[@]} - copies + n - 1))]}" 2>/dev/null; done
runs=0 fails=0 frames=0
for f in "$out"/copy*.count; do
  read -r r f2 fr <"$f"
  runs=$((runs + r)) fails=$((fails + f2)) frames=$((frames + fr))
done
echo "gfx-stress: $copies copies, $minutes min, LP_NUM_THREADS=$lpthreads, cores $cores," \
  "$loops loops a core, malloc check $mcheck, window held open $widen: $runs runs, $fails failed, $frames frames ($out)"
[ "$fails" -eq 0 ]

#!/usr/bin/env bash
# Hunts for tests whose verdict depends on how busy the machine is: runs test
# programs many times pinned to a few cores, beside busy loops on each of
# them and several copies at once, and prints a table of runs, failures, the
# failing tests and the longest run.
#
#   scripts/load-hunt.sh [-b PRESET]... [-n RUNS] [-j COPIES] [-c CORES]
#                        [-l LOOPS] [-t SECONDS] [PROGRAM[:FILTER]]...
#
#   -b  a build, after its own build (default, debug, tsan); may be repeated
#       (default: default)
#   -n  runs of each program (default 20)
#   -j  runs at once (default: two more than the cores, as CI's ctest does)
#   -c  the cores, a taskset list (default 0,1)
#   -l  busy loops on each core (default 1)
#   -t  seconds a run may take before it is killed, counted as hung
#       (default 600)
#
# PROGRAM is a test program of the build's tests folder, FILTER a gtest
# filter; ctest:NAME runs the ctest test NAME (a script's test) with its
# command, folder and environment. Without programs, each build's programs
# whose tests wait on the clock are run (threads, sockets, child processes,
# the frame clock, time-outs). The sanitizer build runs its programs through
# sanitizer-retry.sh as ctest does; a failed test counts even when the
# retry passes. Logs: build/PRESET/load-hunt/.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
presets=()
runs=20
copies=
cores=0,1
loops=1
limit=600
while getopts "b:n:j:c:l:t:" opt; do
  case $opt in
    b) presets+=("$OPTARG") ;;
    n) runs=$OPTARG ;;
    j) copies=$OPTARG ;;
    c) cores=$OPTARG ;;
    l) loops=$OPTARG ;;
    t) limit=$OPTARG ;;
    *) sed -n '2,25p' "$0" >&2; exit 2 ;;
  esac
done
shift $((OPTIND - 1))
[ "${#presets[@]}" -ne 0 ] || presets=(default)
core_list=()
IFS=, read -r -a parts <<<"$cores"
for part in "${parts[@]}"; do
  if [[ $part == *-* ]]; then
    for ((k = ${part%-*}; k <= ${part#*-}; ++k)); do core_list+=("$k"); done
  else
    core_list+=("$part")
  fi
done
[ -n "$copies" ] || copies=$((${#core_list[@]} + 2))

# The programs whose tests wait on wall-clock time, per build; of the two
# largest only the suites that do. The suites that run dorna_ai against a
# game count its copies on the machine (ctest runs them one at a time): run
# them alone, -j 1 'aitool_tests:DesktopRun.*:RealGameBattle.*:RealGameSides.*'.
folder_programs=(netplay_tests engine_tests platform_tests shell_tests
                 'battle_tests:ManagerTest.*:TopFighter.*:StageTest.*:Story.*:StoryScores.*'
                 'earlier_tests:EarlierManagerTest.*:DornaConnectMenu.*:EarlierScene*:DornaSampleGame.*:DornaStageTest.*:DornaNetwork*:DornaSetupPacket.*'
                 'aitool_tests:-DesktopRun.*:RealGameBattle.*:RealGameSides.*' tools_tests apps_tests apps_dorna_tests)
# The ThreadSanitizer build's programs are those of scripts/tsan.sh.
tsan_programs=($(sed -n '/^programs=(/,/)/p' scripts/tsan.sh | tr -d '()' | sed 's/programs=//'))

busy=()
stop_busy() {
  for p in "${busy[@]}"; do kill "$p" 2>/dev/null || true; done
  busy=()
}
trap stop_busy EXIT
for core in "${core_list[@]}"; do
  for ((k = 0; k < loops; ++k)); do
    taskset -c "$core" bash -c 'while :; do :; done' &
    busy+=($!)
  done
done
load="cores $cores, $loops busy loop(s) on each, $copies at once"

export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
norandom=()
if setarch "$(uname -m)" -R true 2>/dev/null; then norandom=(setarch "$(uname -m)" -R); fi

# One run: its status, its seconds and the names of the tests that failed.
run_one() {
  local preset=$1 program=$2 filter=$3 log=$4 start end status=0
  local args=(--gtest_brief=1)
  [ -z "$filter" ] || args+=("--gtest_filter=$filter")
  local cmd=("./$program" "${args[@]}") dir="$root/build/$preset/tests" env=()
  if [ "$program" = ctest ]; then
    # The test's command, folder and environment as ctest would run it.
    local described
    described=$(ctest --test-dir "$root/build/$preset" --show-only=json-v1 | python3 -c '
import json, sys
name = sys.argv[1]
for t in json.load(sys.stdin)["tests"]:
    if t["name"] == name:
        props = {p["name"]: p["value"] for p in t.get("properties", [])}
        print(props.get("WORKING_DIRECTORY", "."))
        print("\x01".join(props.get("ENVIRONMENT", [])))
        print("\x01".join(t["command"]))
        break
else:
    sys.exit("no ctest test " + name)' "$filter") || return 1
    dir=$(sed -n 1p <<<"$described")
    IFS=$'\001' read -r -a env <<<"$(sed -n 2p <<<"$described")"
    IFS=$'\001' read -r -a cmd <<<"$(sed -n 3p <<<"$described")"
  fi
  case $preset in
    debug) cmd=(bash "$root/scripts/sanitizer-retry.sh" "${cmd[@]}") ;;
    tsan) cmd=("${norandom[@]}" "${cmd[@]}") ;;
  esac
  start=$(date +%s.%N)
  (cd "$dir" &&
    env VELKA_TOOLS_DIR="$root/build/$preset/tools" \
      TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$root/scripts/tsan.supp" \
      "${env[@]}" timeout -k 10 "$limit" taskset -c "$cores" "${cmd[@]}") >"$log" 2>&1 || status=$?
  end=$(date +%s.%N)
  echo "$status $(awk -v a="$start" -v b="$end" 'BEGIN { printf "%.1f", b - a }')" >"$log.result"
}

table=()
for preset in "${presets[@]}"; do
  tests_dir="$root/build/$preset/tests"
  [ -d "$tests_dir" ] || { echo "load-hunt: no build/$preset (build it first)" >&2; exit 1; }
  logs="$root/build/$preset/load-hunt"
  mkdir -p "$logs"
  targets=("$@")
  if [ "${#targets[@]}" -eq 0 ]; then
    if [ "$preset" = tsan ]; then targets=("${tsan_programs[@]}"); else targets=("${folder_programs[@]}"); fi
  fi
  for target in "${targets[@]}"; do
    program=${target%%:*}
    filter=
    [ "$program" = "$target" ] || filter=${target#*:}
    if [ "$program" != ctest ] && [ ! -x "$tests_dir/$program" ]; then
      echo "load-hunt: build/$preset/tests/$program is not built" >&2
      exit 1
    fi
    tag=$(echo "$program.$filter" | tr -c 'A-Za-z0-9_.\n-' '_')
    rm -f "$logs/$tag".*.log "$logs/$tag".*.log.result
    running=()
    for ((i = 1; i <= runs; ++i)); do
      while [ "${#running[@]}" -ge "$copies" ]; do
        wait -n "${running[@]}" || true
        alive=()
        for p in "${running[@]}"; do kill -0 "$p" 2>/dev/null && alive+=("$p"); done
        running=("${alive[@]}")
      done
      run_one "$preset" "$program" "$filter" "$logs/$tag.$i.log" &
      running+=($!)
    done
    wait "${running[@]}" 2>/dev/null || true
    failures=0
    longest=0
    failed_tests=()
    for ((i = 1; i <= runs; ++i)); do
      log="$logs/$tag.$i.log"
      read -r status seconds <"$log.result"
      longest=$(awk -v a="$longest" -v b="$seconds" 'BEGIN { print (b > a ? b : a) }')
      # A test that failed counts even when the program's exit says
      # otherwise (the sanitizer build's retry).
      names=$(sed -n 's/^\[  FAILED  \] \([^ ,]*\).*/\1/p' "$log" | sort -u)
      if [ "$status" -ne 0 ] || [ -n "$names" ]; then
        failures=$((failures + 1))
        # One word each: killed at the limit, or failed with no test named
        # (a crash, a sanitizer's report; the log tells).
        [ "$status" -ne 124 ] || names="$names (hung)"
        [ -n "$names" ] || [ "$program" != ctest ] || names=$filter
        [ -n "$names" ] || names="(exit-$status)"
        failed_tests+=($names)
      fi
    done
    summary=
    if [ "${#failed_tests[@]}" -ne 0 ]; then
      summary=$(printf '%s\n' "${failed_tests[@]}" | sort | uniq -c | awk '{ printf "%s%s x%d", sep, $2, $1; sep = ", " }')
    fi
    row="| $program${filter:+ ($filter)} | $preset | $runs | $failures | ${longest} s | ${summary:--} |"
    echo "$row"
    table+=("$row")
  done
done
stop_busy
echo
echo "Load: $load"
echo "| program | build | runs | failed | longest run | failing tests |"
echo "|---|---|---|---|---|---|"
printf '%s\n' "${table[@]}"

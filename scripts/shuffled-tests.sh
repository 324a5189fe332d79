#!/usr/bin/env bash
# Every test program run whole in one process, its tests shuffled, with the
# environment ctest gives it: ctest runs each suite alone, so a test that
# passes only after (or before) another one is seen here. scripts/
# shuffled-tests.sh [PRESET [SEED...]] (default: default 1), after the
# preset's build; VELKA_SHUFFLE_SEEDS may name the seeds instead. The
# programs that run the built games (apps_tests, aitool_tests) are left out:
# ctest runs each of their tests in a process of its own already, and whole
# they take minutes.
set -euo pipefail
cd "$(dirname "$0")/.."
preset="${1:-default}"
shift || true
seeds=("$@")
if [ "${#seeds[@]}" -eq 0 ]; then read -r -a seeds <<<"${VELKA_SHUFFLE_SEEDS:-1}"; fi
tests_dir="$PWD/build/$preset/tests"
logs="$PWD/build/$preset/shuffled-logs"
mkdir -p "$logs"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
export VELKA_TOOLS_DIR="$PWD/build/$preset/tools"
# The longest first, so the run does not end waiting on one of them.
programs=()
for p in apps_dorna_tests fighters_tests earlier_tests tools_tests; do
  [ -x "$tests_dir/$p" ] && programs+=("$p")
done
for path in "$tests_dir"/*_tests; do
  [ -x "$path" ] || continue
  p=$(basename "$path")
  case " apps_tests aitool_tests ${programs[*]} " in *" $p "*) continue ;; esac
  programs+=("$p")
done
run_one() {
  local status=0
  (cd "$tests_dir" && "./$1" --gtest_shuffle "--gtest_random_seed=$2" --gtest_brief=1) \
    >"$logs/$1.$2.log" 2>&1 || status=$?
  echo "$status" >"$logs/$1.$2.status"
}
for seed in "${seeds[@]}"; do
  for p in "${programs[@]}"; do
    while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
    run_one "$p" "$seed" &
  done
done
wait
failed=()
for seed in "${seeds[@]}"; do
  for p in "${programs[@]}"; do
    if [ "$(cat "$logs/$p.$seed.status")" -ne 0 ]; then
      echo "== $p, seed $seed"
      cat "$logs/$p.$seed.log"
      failed+=("$p (seed $seed)")
    fi
  done
done
if [ "${#failed[@]}" -ne 0 ]; then
  echo "shuffled: ${failed[*]} failed; again: build/$preset/tests/PROGRAM --gtest_shuffle --gtest_random_seed=SEED (logs in $logs/)" >&2
  exit 1
fi
echo "shuffled: every program whole, seeds ${seeds[*]}, all passed: ${programs[*]}"

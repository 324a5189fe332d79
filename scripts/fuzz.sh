#!/usr/bin/env bash
# Builds the libFuzzer targets with clang and runs each for a few seconds (as
# many at once as there are cores), starting from seeds made from the sample
# data. Any sanitizer report or crash fails the run: its report is printed
# and the input is kept as a crash file under build/fuzz/. The targets are
# built in the sanitizer build (preset debug), whose libraries they share;
# PRESET=fuzz builds them on their own. The seeds are made by the release
# build's tools (preset default), which write the same files far sooner.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"
preset="${PRESET:-debug}"
bin="build/$preset/tests/fuzz"
seeds_bin="build/default/tests/fuzz/seeds"
[ -f build/default/build.ninja ] || cmake --preset default >/dev/null
cmake --build --preset default --target fuzz_seeds
cmake --preset "$preset" >/dev/null
targets=()
for src in tests/fuzz/fuzz_*.cpp; do targets+=("$(basename "$src" .cpp)"); done
cmake --build --preset "$preset" --target "${targets[@]}"
# Belt and braces on top of the build's no-recover flags.
export UBSAN_OPTIONS="halt_on_error=1:print_stacktrace=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
export ASAN_OPTIONS="halt_on_error=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
mkdir -p build/fuzz/logs
# One fuzzer per core at a time; each writes its exit status beside its log.
run_one() {
  local name="$1" status=0
  local corpus="build/fuzz/corpus/$name" seeds="$seeds_bin/$name"
  mkdir -p "$corpus" "$seeds"
  "$bin/$name" -max_total_time="$seconds" -max_len=65536 \
    -artifact_prefix="build/fuzz/$name-" "$corpus" "$seeds" >"build/fuzz/logs/$name.log" 2>&1 ||
    status=$?
  echo "$status" >"build/fuzz/logs/$name.status"
}
jobs_max="$(nproc)"
for name in "${targets[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs_max" ]; do wait -n || true; done
  run_one "$name" &
done
wait
failed=()
for name in "${targets[@]}"; do
  log="build/fuzz/logs/$name.log"
  status="$(cat "build/fuzz/logs/$name.status")"
  echo "== $name (${seconds}s)"
  # A report that did not end the run still fails it.
  if [ "$status" -ne 0 ] || grep -qE "runtime error:|ERROR: (Address|Leak|Undefined)Sanitizer|ERROR: libFuzzer|SUMMARY: " "$log"; then
    echo "!! $name: exit status $status; report:"
    first=$(grep -n -m1 -E "runtime error:|==ERROR:|ERROR: libFuzzer|^SUMMARY:|deadly signal" "$log" | cut -d: -f1 || true)
    sed -n "${first:-1},\$p" "$log" | head -n 80
    grep -E "Test unit written to|artifact_prefix" "$log" || true
    failed+=("$name")
  else
    grep -E "DONE|^Done" "$log" | tail -n 2
  fi
done
if [ "${#failed[@]}" -ne 0 ]; then
  echo "fuzz: reports from ${failed[*]} (full logs in build/fuzz/logs/)" >&2
  exit 1
fi

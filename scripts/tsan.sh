#!/usr/bin/env bash
# The threaded parts under ThreadSanitizer: scene switching and the game
# loop, the frame clock, textures made and released on other threads, the
# mixer and the music threads, the fighter and stage loader and deleter
# threads of both games, the shell's loader jobs, replay input pushed from
# another thread, the whole program started and stopped, and a story played
# through.
set -euo pipefail
cd "$(dirname "$0")/.."
programs=(engine_AppTest engine_FrameClockTest engine_TextureManagerTest engine_RendererTest
          engine_GraphicsTest engine_BgmTest engine_SoundTest platform_AudioTest apps_VelkaRunTest
          battle_CharacterManagerTest battle_StageManagerTest shell_LoaderJobsTest
          shell_GameStateTest shell_ReplayRecorderTest netplay_NetworkUDPThreadTest
          apps_StoryRunTest earlier_StageWeatherTest earlier_CharacterManagerTest
          earlier_ScenesTest earlier_SelectTest shell_SelectTest)
# The sample game the programs copy is written by the release build's tool
# (the same files): under ThreadSanitizer the tool's two runs tested nothing
# threaded and took minutes of CPU, and the tools need not be built here.
[ -f build/default/build.ninja ] || cmake --preset default >/dev/null
cmake --build --preset default --target sampledata
cmake --preset tsan -DVELKA_SAMPLEDATA="$PWD/build/default/tools/sampledata" -DVELKA_TEST_TOOLS=OFF >/dev/null
cmake --build --preset tsan --target "${programs[@]}" velka dorna sample_game
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy VELKA_TOOLS_DIR="$PWD/build/tsan/tools"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/scripts/tsan.supp"
# The runtime wants a fixed address layout: without address randomisation
# where the machine allows it, so high mmap entropy cannot break the run.
norandom=()
if setarch "$(uname -m)" -R true 2>/dev/null; then norandom=(setarch "$(uname -m)" -R); fi
# One program per core at a time, each into its own log; a failing program's
# log is printed whole.
mkdir -p build/tsan/logs
run_one() {
  local status=0
  "${norandom[@]}" "build/tsan/tests/$1" --gtest_brief=1 >"build/tsan/logs/$1.log" 2>&1 || status=$?
  echo "$status" >"build/tsan/logs/$1.status"
}
for p in "${programs[@]}"; do
  while [ "$(jobs -rp | wc -l)" -ge "$(nproc)" ]; do wait -n || true; done
  run_one "$p" &
done
wait
failed=()
for p in "${programs[@]}"; do
  echo "== $p"
  if [ "$(cat "build/tsan/logs/$p.status")" -ne 0 ]; then
    cat "build/tsan/logs/$p.log"
    failed+=("$p")
  else
    tail -n 1 "build/tsan/logs/$p.log"
  fi
done
if [ "${#failed[@]}" -ne 0 ]; then
  echo "tsan: ${failed[*]} failed (logs in build/tsan/logs/)" >&2
  exit 1
fi

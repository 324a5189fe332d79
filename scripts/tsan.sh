#!/usr/bin/env bash
# The threaded parts under ThreadSanitizer: scene switching and the game
# loop, the frame clock, textures made and released on other threads, the
# mixer and the music threads, the fighter and stage loader and deleter
# threads, the shell's loader jobs, replay input pushed from another thread,
# and the whole program started and stopped.
set -euo pipefail
cd "$(dirname "$0")/.."
programs=(engine_AppTest engine_FrameClockTest engine_TextureManagerTest engine_RendererTest
          engine_GraphicsTest engine_BgmTest engine_SoundTest platform_AudioTest apps_VelkaRunTest
          battle_CharacterManagerTest battle_StageManagerTest shell_LoaderJobsTest
          shell_GameStateTest shell_ReplayRecorderTest)
cmake --preset tsan >/dev/null
cmake --build --preset tsan --target "${programs[@]}" velka sampledata datpack
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy VELKA_TOOLS_DIR="$PWD/build/tsan/tools"
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1"
# The runtime wants a fixed address layout: without address randomisation
# where the machine allows it, so high mmap entropy cannot break the run.
norandom=()
if setarch "$(uname -m)" -R true 2>/dev/null; then norandom=(setarch "$(uname -m)" -R); fi
for p in "${programs[@]}"; do
  echo "== $p"
  "${norandom[@]}" "build/tsan/tests/$p" --gtest_brief=1
done

#!/usr/bin/env bash
# Tests scripts/check-layers.sh: each case plants one include in an otherwise
# clean tree and expects the check to pass or to fail naming the file.
set -uo pipefail
check="$(cd "$(dirname "$0")" && pwd)/check-layers.sh"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# file | include line | expected (pass or fail)
cases=(
  'platform/A.cpp|#include "platform/Gfx.h"|pass'
  'platform/A.cpp|#include "engine/App.h"|fail'
  'platform/A.cpp|#include "tools/Archive.h"|fail'
  'engine/A.h|#include "platform/Gfx.h"|pass'
  'engine/A.cpp|#include "battle/Pattern.h"|fail'
  'engine/A.cpp|#include "shell/Menu.h"|fail'
  'engine/A.cpp|#include "tests/fixtures/Fixtures.h"|fail'
  'battle/A.cpp|#include "engine/Renderer.h"|pass'
  'battle/A.cpp|#include "shell/Menu.h"|fail'
  'battle/A.cpp|#include <shell/Menu.h>|fail'
  'battle/A.cpp|  #  include "shell/Menu.h"|fail'
  'battle/A.cpp|#include "fighters/bexla/Bexla.h"|fail'
  'battle/A.cpp|#include "tools/PatternFormat.h"|fail'
  'battle/A.cpp|// #include "shell/Menu.h"|pass'
  'battle/A.cpp|#include <vector>|pass'
  'fighters/bexla/Bexla.cpp|#include "battle/Character.h"|pass'
  'fighters/bexla/Bexla.cpp|#include "shell/Menu.h"|fail'
  'fighters/bexla/Bexla.cpp|#include "scenario/Story.h"|fail'
  'fighters/bexla/Bexla.cpp|#include "netplay/Session.h"|fail'
  'shell/A.cpp|#include "fighters/bexla/Bexla.h"|pass'
  'shell/A.cpp|#include "scenario/SceneAnimation.h"|pass'
  'scenario/A.cpp|#include "netplay/Session.h"|fail'
  'scenario/A.cpp|#include "shell/Menu.h"|fail'
  'netplay/A.cpp|#include "shell/Menu.h"|fail'
  'netplay/A.cpp|#include "battle/Pattern.h"|pass'
  'netplay/A.cpp|#include "fighters/bexla/Bexla.h"|fail'
  'shell/A.cpp|#include "netplay/NetworkUDP.h"|fail'
  'battle/A.cpp|#include "netplay/NetworkUDP.h"|fail'
  'apps/velka.cpp|#include "netplay/NetworkUDP.h"|pass'
  'tests/netplay/A.cpp|#include "netplay/NetworkUDP.h"|pass'
  'tools/A.cpp|#include "shell/Menu.h"|pass'
  'apps/velka.cpp|#include "shell/Shell.h"|pass'
  'bench/A.cpp|#include "battle/Pattern.h"|pass'
  'tests/engine/A.cpp|#include "shell/Menu.h"|pass'
  'tests/engine/A.cpp|#include "platform/GfxTestHooks.h"|pass'
  'bench/A.cpp|#include "platform/GfxTestHooks.h"|pass'
  'platform/GfxTexture.cpp|#include "platform/GfxTestHooks.h"|pass'
  'platform/Window.cpp|#include "platform/GfxTestHooks.h"|fail'
  'engine/A.cpp|#include "platform/GfxTestHooks.h"|fail'
  'newfolder/A.cpp|#include "platform/Gfx.h"|fail'
  'build/default/A.cpp|#include "shell/Menu.h"|pass'
  'common/A.cpp|#include "engine/Scene.h"|pass'
  'common/A.cpp|#include "shell/Menu.h"|fail'
  'common/A.cpp|#include "earlier/shell/Scenes.h"|fail'
  'shell/A.cpp|#include "common/SceneAnimation.h"|pass'
  'common/fighters/bexla/A.h|#include "common/battle/ComputerControl.h"|pass'
  'common/fighters/bexla/A.h|#include "engine/MathUtil.h"|pass'
  'common/fighters/bexla/A.h|#include "battle/CharacterEx.h"|fail'
  'common/fighters/bexla/A.h|#include "earlier/battle/CharacterEx.h"|fail'
  'common/fighters/bexla/A.h|#include "fighters/bexla/Bexla.h"|fail'
  'common/battle/A.cpp|#include "common/fighters/bexla/A.h"|fail'
  'fighters/bexla/A.cpp|#include "common/fighters/bexla/A.h"|pass'
  'earlier/fighters/bexla/A.cpp|#include "common/fighters/bexla/A.h"|pass'
  'battle/A.cpp|#include "common/fighters/bexla/A.h"|fail'
  'earlier/battle/A.cpp|#include "common/fighters/bexla/A.h"|fail'
  'earlier/shell/A.cpp|#include "common/SceneAnimation.h"|pass'
  'earlier/shell/A.cpp|#include "earlier/battle/BattleManager.h"|pass'
  'earlier/battle/A.cpp|#include "earlier/shell/Scenes.h"|fail'
  'earlier/shell/A.cpp|#include "battle/BattleManager.h"|fail'
  'earlier/shell/A.cpp|#include "shell/GameState.h"|fail'
  'earlier/fighters/bexla/A.cpp|#include "fighters/bexla/Bexla.h"|fail'
  'battle/A.cpp|#include "earlier/battle/BattleManager.h"|fail'
  'shell/A.cpp|#include "earlier/shell/Scenes.h"|fail'
  'earlier/A.cpp|#include "engine/Scene.h"|fail'
  'apps/dorna.cpp|#include "earlier/shell/Scenes.h"|pass'
  'apps/dorna_ai.cpp|#include "aitool/Tool.h"|pass'
  'aitool/A.cpp|#include "common/ProfileFile.h"|pass'
  'aitool/A.cpp|#include "earlier/shell/PlayerProfile.h"|fail'
  'aitool/A.cpp|#include "shell/PlayerProfile.h"|fail'
  'apps/velka.cpp|#include "tests/battle/StateHash.h"|fail'
  'apps/velka.cpp|#include "tools/Archive.h"|fail'
)

failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r file line expected <<<"$c"
  tree="$work/tree"
  rm -rf "$tree"
  mkdir -p "$tree/engine" "$(dirname "$tree/$file")"
  printf '#include "platform/Gfx.h"\n' >"$tree/engine/Clean.cpp"
  printf '// planted\n%s\n' "$line" >"$tree/$file"
  output="$(bash "$check" "$tree" 2>&1)"
  status=$?
  if [[ "$expected" == pass && $status -ne 0 ]]; then
    echo "FAIL: $file with '$line' should pass; got: $output"
    failed=1
  elif [[ "$expected" == fail && ($status -eq 0 || "$output" != *"$file"*) ]]; then
    echo "FAIL: $file with '$line' should fail naming the file; got: $output"
    failed=1
  fi
  # A failure names the line of the include (a folder without a rule has none).
  if [[ "$expected" == fail && "$output" != *"has no layer rule"* && "$output" != *"$file:2 "* ]]; then
    echo "FAIL: $file with '$line': the report does not name line 2: $output"
    failed=1
  fi
done
((failed)) && exit 1
echo "check-layers-test: ${#cases[@]} cases ok"

#!/usr/bin/env bash
# Sets up and runs the game on the built-in sample data: installs what the
# build needs, builds the programs and the sample data tool (not the tests
# and benchmarks: scripts/test.sh builds everything), writes the sample
# archives and the programs into ./game (velka) and ./game/dorna (dorna) and
# starts velka there (a game reads its archives from its own folder).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target velka dorna dorna_ai sampledata
mkdir -p game
build/default/tools/sampledata game --earlier-game
cp -f build/default/apps/velka game/velka
cp -f build/default/apps/dorna game/dorna/dorna
exec game/velka

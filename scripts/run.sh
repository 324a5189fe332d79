#!/usr/bin/env bash
# Sets up and runs the game on the built-in sample data: installs what the
# build needs, builds, writes the sample archives and the program into ./game
# and starts it there (the game reads its archives from its own folder).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
mkdir -p game
build/default/tools/sampledata game --earlier-game
cp -f build/default/apps/velka game/velka
exec game/velka

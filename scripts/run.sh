#!/usr/bin/env bash
# Sets up and runs the game on the built-in sample data: installs what the
# build needs, builds, writes the sample archives into ./game and starts there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default
mkdir -p game
build/default/tools/sampledata game
# The game program itself is not built yet: show what the sample archives hold.
for archive in game/*.dat; do
  echo "== $archive"
  build/default/tools/datpack list "$archive"
done

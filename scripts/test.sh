#!/usr/bin/env bash
# Builds everything and runs the tests (headless): scripts/test.sh [PRESET
# [CMAKE-OPTION...]], the options given to the configure step.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
preset="${1:-default}"
shift || true
cmake --preset "$preset" "$@" >/dev/null
cmake --build --preset "$preset"
export SDL_VIDEODRIVER="${SDL_VIDEODRIVER:-offscreen}" SDL_AUDIODRIVER="${SDL_AUDIODRIVER:-dummy}"
# Two more tests than cores: the program tests spend much of their time
# waiting on the game's frame clock, and a core they leave idle runs another.
ctest --preset "$preset" -j"$(($(nproc) + 2))"

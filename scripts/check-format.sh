#!/usr/bin/env bash
# Fails when a tracked C++ file differs from what clang-format makes of it
# with the repository's .clang-format; lists the places. Every tracked file is
# checked (on every core), so it needs no upstream branch and takes a few seconds.
set -euo pipefail
cd "$(dirname "$0")/.."
git ls-files -z -- '*.cpp' '*.h' | xargs -0 -r -n 16 -P "$(nproc)" clang-format --dry-run -Werror
echo "format: ok"

#!/usr/bin/env bash
# Fails when a source file includes from a folder above its own layer, or
# includes a header kept for tests. Usage: check-layers.sh [ROOT]
# (default: this repository). Build folders and hidden folders are skipped.
set -euo pipefail
root="${1:-$(dirname "$0")/..}"
cd "$root"

# Each top folder with code, and the project folders its files may include
# from besides their own ("*": any). common/ holds what both games use to the
# letter; common/fighters (rules a fighter of one name holds in both games)
# stands on the rest of common/ and only the fighters and what uses them
# include it. The earlier game's folders (earlier/<folder>) mirror the later
# game's layers, and neither game's folders include the other's. The
# programs (apps/) use every product folder but none of the tests, tools or
# benchmarks.
declare -A may=(
  [platform]=""
  [engine]="platform"
  [common]="platform engine"
  [common/fighters]="platform engine common"
  [battle]="platform engine common"
  [fighters]="platform engine common common/fighters battle"
  [shell]="platform engine common common/fighters battle fighters scenario"
  [scenario]="platform engine common common/fighters battle fighters"
  [netplay]="platform engine common battle"
  [earlier/battle]="platform engine common"
  [earlier/fighters]="platform engine common common/fighters earlier/battle"
  [earlier/shell]="platform engine common common/fighters earlier/battle earlier/fighters earlier/scenario earlier/netplay"
  [earlier/scenario]="platform engine common common/fighters earlier/battle earlier/fighters"
  [earlier/netplay]="platform engine common earlier/battle"
  [aitool]="platform engine common"
  [apps]="platform engine common common/fighters battle fighters shell scenario netplay earlier/battle earlier/fighters earlier/shell earlier/scenario earlier/netplay aitool"
  [tests]="*"
  [bench]="*"
  [tools]="*"
)

# Headers only some files may include: header, then the path prefixes allowed.
declare -A onlyFrom=(
  [platform/GfxTestHooks.h]="tests/ bench/ platform/Gfx"
)

includePattern='^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]([^>"]*)[>"]'
failures=0
fail() {
  echo "layering: $*" >&2
  failures=$((failures + 1))
}

# The layer of a path into $layer: its top folder, earlier/<folder> below
# earlier/, or common/fighters. A variable, not printed: a command
# substitution forks, once per include line, which made the check crawl on a
# busy machine.
layer_of() {
  layer="${1%%/*}"
  if [[ "$layer" == earlier && "$1" == earlier/*/* ]]; then
    local rest="${1#earlier/}"
    layer="earlier/${rest%%/*}"
  elif [[ "$1" == common/fighters/* ]]; then
    layer="common/fighters"
  fi
}

files=()
while IFS= read -r -d '' file; do
  file="${file#./}"
  layer_of "$file"
  top="$layer"
  if [[ -v may[$top] ]]; then
    files+=("$file")
  else
    fail "$file: folder $top/ has no layer rule (add it to scripts/check-layers.sh)"
  fi
done < <(find . -mindepth 2 \( -path './build*' -o -path './.*' \) -prune -o \
  -type f \( -name '*.cpp' -o -name '*.h' -o -name '*.hpp' -o -name '*.cc' \) -print0 | sort -z)

# One grep over every file (a process per file made this the slowest check).
while IFS= read -r line; do
  file="${line%%:*}"
  rest="${line#*:}"
  number="${rest%%:*}"
  [[ "${rest#*:}" =~ $includePattern ]] || continue
  layer_of "$file"
  top="$layer"
  allowed=" $top ${may[$top]} "
  included="${BASH_REMATCH[1]}"
  layer_of "$included"
  dir="$layer"
  [[ "$included" == */* && -v may[$dir] ]] || continue
  if [[ "$allowed" != *" * "* && "$allowed" != *" $dir "* ]]; then
    fail "$file:$number includes $included; $top/ may use only:${may[$top]:- its own folder}"
  fi
  if [[ -v onlyFrom[$included] ]]; then
    ok=0
    for prefix in ${onlyFrom[$included]}; do [[ "$file" == "$prefix"* ]] && ok=1; done
    ((ok)) || fail "$file:$number includes $included, which only ${onlyFrom[$included]} may use"
  fi
done < <(((${#files[@]})) && printf '%s\0' "${files[@]}" |
  xargs -0 grep -nHE '^[[:space:]]*#[[:space:]]*include[[:space:]]*[<"]' || true)

if ((failures)); then
  echo "layering: $failures wrong include(s)" >&2
  exit 1
fi
echo "layering: ok"

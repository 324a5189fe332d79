#!/usr/bin/env bash
# Tests scripts/check-draws.py: each case plants one function in an otherwise
# clean tree (which holds a Roll wrapper of RandomInt in a fighter's header)
# and expects the check to pass, or to fail naming the file and line 3.
set -uo pipefail
check="$(cd "$(dirname "$0")" && pwd)/check-draws.py"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# file | statement planted on line 3 | expected (pass or fail)
cases=(
  'fighters/tulva/A.cpp|Here(id, Roll(360), 2.0f + Roll(10), 4.0f);|fail'
  'fighters/tulva/A.cpp|Spawn(1, RandomFloat(360), RandomFloat(3));|fail'
  'fighters/tulva/A.cpp|Emit(1, x + RandomFloat(30), y, {RandomFloat(360), 2.0f});|fail'
  'fighters/tulva/A.cpp|Emit(1, x, y, {RandomFloat(360), 2.0f + RandomFloat(3)});|pass'
  'fighters/tulva/A.cpp|Point p(RandomFloat(3), RandomFloat(4));|fail'
  'fighters/tulva/A.cpp|Point p{RandomFloat(3), RandomFloat(4)};|pass'
  'fighters/tulva/A.cpp|const float a = Roll(360), v = Roll(10); Here(1, a, v, 4.0f);|pass'
  'fighters/tulva/A.cpp|Here(1, Roll(360), 2.0f, Roll(Roll(3) + 1));|fail'
  'fighters/tulva/A.cpp|Here(1, Roll(Roll(3) + 1), 2.0f, 4.0f);|pass'
  'fighters/tulva/A.cpp|x = p->x + Roll(60) - Roll(30);|fail'
  'fighters/tulva/A.cpp|if (RandomInt(100) < RandomInt(50)) Flip();|fail'
  'fighters/tulva/A.cpp|x = Clamp(Roll(60)) * (2.0f + Roll(3));|fail'
  'fighters/tulva/A.cpp|ok = RandomInt(2) == 0 && RandomInt(3) == 0;|pass'
  'fighters/tulva/A.cpp|v = c ? Roll(10) + 1.0f : Roll(20) - 1.0f;|pass'
  'fighters/tulva/A.cpp|for (int i = RandomInt(3); i < n; ++i) Here(1, Roll(360), 0.0f, 1.0f);|pass'
  'fighters/tulva/A.cpp|Later([] { return Roll(3); }, Roll(4));|pass'
  'fighters/tulva/A.cpp|auto spin = [] { return RandomInt(360); }; Turn(spin(), spin());|fail'
  'fighters/tulva/A.cpp|Turn(sizeof(RandomInt(3)), RandomInt(4));|pass'
  'fighters/tulva/A.cpp|Say("RandomInt(3)", RandomInt(4)); // F(RandomInt(1), RandomInt(2))|pass'
  'fighters/tulva/A.cpp|auto w = [&](int n) { return Roll(n) + Roll(n); };|fail'
  'fighters/tulva/A.cpp|Pair(Twice(), RandomInt(2));|fail'
  'fighters/tulva/A.cpp|Pair(Twice() + 1, 3);|pass'
  'fighters/kessin/A.cpp|Pair(Roll(1), Roll(2));|pass'
  'fighters/kessin/A.cpp|Pair(Chance(1), Chance(2));|fail'
  'battle/A.cpp|EXPECT_EQ(RandomUInt32(), RandomUInt32());|fail'
)

failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r file line expected <<<"$c"
  tree="$work/tree"
  rm -rf "$tree"
  mkdir -p "$tree/fighters/tulva" "$tree/common" "$(dirname "$tree/$file")"
  # A fighter's wrapper holds for that fighter only (fighters/kessin's Roll
  # may read a parameter); a wrapper in another header holds everywhere.
  printf 'inline float Roll(uint32_t n) { return static_cast<float>(RandomInt(n)); }\n' \
    >"$tree/fighters/tulva/Tulva.h"
  printf 'inline bool Chance(int32_t k) { return RandomInt(1000) < k; }\n' >"$tree/common/Chance.h"
  printf 'int Twice() {\n    return static_cast<int>(Roll(3)) * 2;\n}\n' >"$tree/fighters/tulva/Twice.cpp"
  printf '// planted\nvoid Planted() {\n    %s\n}\n' "$line" >"$tree/$file"
  output="$(python3 "$check" "$tree" 2>&1)"
  status=$?
  if [[ "$expected" == pass && $status -ne 0 ]]; then
    echo "FAIL: $file with '$line' should pass; got: $output"
    failed=1
  elif [[ "$expected" == fail && ($status -eq 0 || "$output" != *"$file:3: "*) ]]; then
    echo "FAIL: $file with '$line' should fail naming $file:3; got: $output"
    failed=1
  fi
done
((failed)) && exit 1
echo "check-draws-test: ${#cases[@]} cases ok"

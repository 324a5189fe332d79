#!/usr/bin/env bash
# Tests scripts/check-draws.py: each case plants one function in an otherwise
# clean tree (a fighter's Roll wrapper of RandomInt, a shared Chance, and
# draws whose bodies run to several statements: Environment::RandomRange,
# a shell's file-local RandomIndex, a member EffectObject::R) and expects
# the check to pass, or to fail naming the file and line 3. A planted file
# that the tree already holds keeps the tree's text below the function.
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
  'fighters/tulva/A.cpp|ok = RandomInt(2) == 0 || Roll(3) > 1.0f;|pass'
  'fighters/tulva/A.cpp|v = c ? Roll(10) + 1.0f : Roll(20) - 1.0f;|pass'
  'fighters/tulva/A.cpp|(a = Roll(10), b = Roll(20));|pass'
  'fighters/tulva/A.cpp|for (int i = RandomInt(3); i < n; ++i) Here(1, Roll(360), 0.0f, 1.0f);|pass'
  'fighters/tulva/A.cpp|Later([] { return Roll(3); }, Roll(4));|pass'
  'fighters/tulva/A.cpp|auto spin = [] { return RandomInt(360); }; Turn(spin(), spin());|fail'
  'fighters/tulva/A.cpp|auto spin = [&](int n) { const float a = Roll(n); return a * 2.0f; }; Turn(spin(3), spin(4));|fail'
  'fighters/tulva/A.cpp|auto spin = [&](int n) { const float a = Roll(n); return a * 2.0f; }; Turn(spin(3), 4);|pass'
  'fighters/tulva/A.cpp|Turn(sizeof(RandomInt(3)), RandomInt(4));|pass'
  'fighters/tulva/A.cpp|Say("RandomInt(3)", RandomInt(4)); // F(RandomInt(1), RandomInt(2))|pass'
  'fighters/tulva/A.cpp|auto w = [&](int n) { return Roll(n) + Roll(n); };|fail'
  'fighters/tulva/A.cpp|Pair(Twice(), RandomInt(2));|fail'
  'fighters/tulva/A.cpp|Pair(Twice() + 1, 3);|pass'
  'fighters/tulva/A.cpp|Pair(Spread(), 3 * Spread());|fail'
  'fighters/kessin/A.cpp|Pair(Roll(1), Roll(2));|pass'
  'fighters/kessin/A.cpp|Pair(Chance(1), Chance(2));|fail'
  'battle/A.cpp|EXPECT_EQ(RandomUInt32(), RandomUInt32());|fail'
  # Shifts order their own operands only; the looser operators around them do not.
  'fighters/tulva/A.cpp|seed = RandomUInt32() << 16 | RandomUInt32();|fail'
  'fighters/tulva/A.cpp|if (RandomInt(60) >> 1 < RandomInt(30)) Flip();|fail'
  'fighters/tulva/A.cpp|seed = (RandomUInt32() << 16) + RandomUInt32();|fail'
  'fighters/tulva/A.cpp|log << RandomInt(3) << ", " << RandomInt(4);|pass'
  'fighters/tulva/A.cpp|seed = (RandomUInt32() << 16) + 1;|pass'
  # A `>>` that closes template arguments is no shift.
  'fighters/tulva/A.cpp|Add(Make<Pair<float>>(RandomFloat(360), RandomFloat(10)));|fail'
  'fighters/tulva/A.cpp|v = RandomInt(3) + static_cast<Vec<int>>(RandomInt(4));|fail'
  'fighters/tulva/A.cpp|Add(Make<Pair<float>>(RandomFloat(360), 10.0f));|pass'
  'fighters/tulva/A.cpp|if (a < RandomInt(3) && b > RandomInt(4)) Flip();|pass'
  # Draws whose bodies run to several statements, and wrappers of them.
  'fighters/bexla/A.cpp|SpawnWith(811, x + RandomIn(-16, 16), y + RandomIn(-16, 16), 0.0f);|fail'
  'fighters/bexla/A.cpp|SpawnWith(811, x + RandomIn(-16, 16), y, 0.0f);|pass'
  'fighters/zimora/A.cpp|Place(Environment::RandomRange(0, 4), Environment::RandomRange(5, 15));|fail'
  'earlier/fighters/bexla/A.cpp|void Bexla::Volley() { Shoot(RandomRange(0, 30), 15.0f - RandomRange(0, 5)); }|fail'
  'fighters/zimora/A.cpp|const int32_t a = Environment::RandomRange(0, 4); const int32_t b = Environment::RandomRange(5, 15); Place(a, b);|pass'
  'shell/Select.cpp|Pick(RandomIndex(4), 1 + RandomIndex(stages - 1));|fail'
  'earlier/fighters/hovra/A.cpp|Chip(-EffectObject::R(180), EffectObject::R(10) + 2.0f, 3);|fail'
  'fighters/tulva/A.cpp|Pair(Deal(3), Deal(4));|fail'
  'fighters/tulva/A.cpp|Pair(fighter.Roam(), fighter.Roam());|fail'
  # A function another .cpp file defines (outside a fighter) holds there only;
  # one the file defines itself is the one its calls reach.
  'battle/A.cpp|Pair(Jitter(), Jitter());|fail'
  'shell/A.cpp|Pair(Jitter(), Jitter());|pass'
  'tests/B.cpp|EXPECT_EQ(Chance(1), Chance(2));|pass'
  'fighters/tulva/A.cpp|Pair(b.Get().data(), b.Get().size());|pass'
  'fighters/tulva/A.cpp|Pair(fighter.Roam()->Push(Roll(3)), 3);|pass'
  # A member calls its own class's member of that name where there is one.
  'common/A.cpp|int Walker::Both() { return Pair(Take(), Take()); }|fail'
  'common/A.cpp|int Buffer::Both() { return Pair(Take(), Take()); }|pass'
  # The engine's RandomRange (word, n) steps a word it is given.
  'tests/A.cpp|EXPECT_EQ(RandomRange(w, 3), RandomRange(w, 4));|pass'
)

fixture() {
  local tree="$1"
  mkdir -p "$tree/fighters/tulva" "$tree/fighters/bexla" "$tree/common/battle" "$tree/shell" \
    "$tree/earlier/battle" "$tree/earlier/fighters/bexla" "$tree/engine" "$tree/battle" "$tree/tests"
  # A fighter's wrapper holds for that fighter only (fighters/kessin's Roll
  # may read a parameter); a wrapper in another header holds everywhere.
  printf 'inline float Roll(uint32_t n) { return static_cast<float>(RandomInt(n)); }\n' \
    >"$tree/fighters/tulva/Tulva.h"
  printf 'inline bool Chance(int32_t k) { return RandomInt(1000) < k; }\n' >"$tree/common/Chance.h"
  printf 'int Twice() {\n    return static_cast<int>(Roll(3)) * 2;\n}\n' >"$tree/fighters/tulva/Twice.cpp"
  printf 'int Spread() {\n    const int a = Twice();\n    return a + 1;\n}\n' >>"$tree/fighters/tulva/Twice.cpp"
  cat >"$tree/engine/MathUtil.h" <<'CPP'
inline uint32_t RandomRange(uint32_t word, uint32_t n) {
    return n == 0 ? 0 : word / (0xFFFFFFFFu / n);
}
uint32_t RandomInt(uint32_t n) { return RandomRange(RandomUInt32(), n); }
CPP
  cat >"$tree/common/battle/Environment.h" <<'CPP'
class Environment {
public:
    static int32_t RandomRange(int32_t a, int32_t b);
};
CPP
  cat >"$tree/common/battle/Environment.cpp" <<'CPP'
int32_t Environment::RandomRange(int32_t a, int32_t b) {
    const uint32_t span = static_cast<uint32_t>(b) - static_cast<uint32_t>(a);
    uint32_t r = RandomInt(span);
    if (b <= a) return a;
    if (r >= span) r = span - 1;
    return static_cast<int32_t>(static_cast<uint32_t>(a) + r);
}
CPP
  printf 'float RandomIn(int32_t a, int32_t b) { return static_cast<float>(Environment::RandomRange(a, b)); }\n' \
    >"$tree/fighters/bexla/BexlaSkillObjects.cpp"
  printf 'class Bexla : public CharacterEx {\n    void Volley();\n};\n' >"$tree/earlier/fighters/bexla/Bexla.h"
  cat >"$tree/shell/Select.cpp" <<'CPP'
namespace {
int32_t RandomIndex(int32_t n) {
    if (n <= 0) return 0;
    const auto r = static_cast<int32_t>(RandomInt(static_cast<uint32_t>(n)));
    return std::min(r, n - 1);
}
}  // namespace
CPP
  printf 'class EffectObject : public EffectAnimationObject {\npublic:\n    static float R(uint32_t n);\n};\n' \
    >"$tree/earlier/battle/BattleEffect.h"
  printf 'float EffectObject::R(uint32_t n) { return RandomFloat(n); }\n' >"$tree/earlier/battle/BattleEffect.cpp"
  # A free function declared in a header and defined in a .cpp beside it.
  printf 'int32_t Deal(int32_t n);\n' >"$tree/common/Deal.h"
  printf '#include "common/Deal.h"\nint32_t Deal(int32_t n) {\n    Shuffle();\n    return RandomIndex(n) + static_cast<int32_t>(RandomInt(2));\n}\n' \
    >"$tree/common/Deal.cpp"
  printf 'int Jitter() {\n    Step();\n    return static_cast<int>(RandomInt(3));\n}\n' >"$tree/battle/A.cpp"
  printf 'int Chance(int k) { return k * 2; }\n' >"$tree/tests/B.cpp"
  # One class's Roam draws; a call on an object of unknown class reaches it
  # when every Roam does. Get and Take draw in one class only.
  cat >"$tree/common/Walkers.h" <<'CPP'
struct Walker {
    int Roam() {
        Step();
        return RandomInt(3);
    }
    int Get() { return RandomInt(3); }
    int Take() { return RandomInt(4); }
};
struct Buffer {
    const Bytes& Get() const { return bytes_; }
    int Take() const { return bytes_[0]; }
};
CPP
}

# The statement may hold `|`: the file runs to the first, the expectation
# from the last.
split() {
  file="${1%%|*}"
  line="${1#*|}"
  expected="${line##*|}"
  line="${line%|*}"
}

fixture "$work/base"
dirs=()
for n in "${!cases[@]}"; do
  split "${cases[$n]}"
  tree="$work/$n"
  cp -R "$work/base" "$tree"
  mkdir -p "$(dirname "$tree/$file")"
  planted="$(printf '// planted\nvoid Planted() {\n    %s\n}\n' "$line")"
  [[ -f "$tree/$file" ]] && planted+=$'\n'"$(cat "$tree/$file")"
  printf '%s\n' "$planted" >"$tree/$file"
  dirs+=("$tree")
done

# One interpreter checks every tree (its start-up outweighs a small tree).
python3 - "$check" "${dirs[@]}" <<'PY'
import contextlib, io, runpy, sys, types
check = types.SimpleNamespace(**runpy.run_path(sys.argv[1], run_name="check_draws"))
for tree in sys.argv[2:]:
    out = io.StringIO()
    with contextlib.redirect_stdout(out), contextlib.redirect_stderr(out):
        status = check.main(["check-draws.py", tree])
    with open(tree + ".out", "w") as fh:
        fh.write(out.getvalue())
    with open(tree + ".status", "w") as fh:
        fh.write(str(status))
PY

failed=0
for n in "${!cases[@]}"; do
  split "${cases[$n]}"
  output="$(cat "$work/$n.out" 2>/dev/null)"
  status="$(cat "$work/$n.status" 2>/dev/null || echo missing)"
  if [[ "$expected" != pass && "$expected" != fail ]]; then
    echo "FAIL: case $n expects '$expected', neither pass nor fail"
    failed=1
  elif [[ "$expected" == pass && "$status" != 0 ]]; then
    echo "FAIL: $file with '$line' should pass; got: $output"
    failed=1
  elif [[ "$expected" == fail && ("$status" != 1 || "$output" != *"$file:3: "*) ]]; then
    echo "FAIL: $file with '$line' should fail naming $file:3; got: $output"
    failed=1
  fi
done
((failed)) && exit 1
echo "check-draws-test: ${#cases[@]} cases ok"

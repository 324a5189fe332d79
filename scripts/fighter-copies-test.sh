#!/usr/bin/env bash
# Tests scripts/fighter-copies.py: each case plants the same run of code in two
# files of a scratch tree and expects the check, in the given mode, to pass or
# to fail naming both files.
set -uo pipefail
check="$(cd "$(dirname "$0")" && pwd)/fighter-copies.py"
# The interpreter itself, found once: a version manager's launcher in front
# of it can take seconds a start, and the cases start it some forty times.
python="$(python3 -c 'import sys; print(sys.executable)')"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# Six lines that each carry a rule; the second copy may be re-indented and
# broken up by comments and lone braces, which the check passes over.
run6=$'int a = f(1);\nint b = g(a);\nif (a > b)\nreturn a - b;\nb += h(a);\nreturn b;'
run6_noisy=$'    int a = f(1);\n\n    // why\n    int  b = g(a);\n    if (a > b)\n    {\n        return a - b;\n    }\n    b += h(a);\n    return b;'
run5=$'int a = f(1);\nint b = g(a);\nif (a > b)\nreturn a - b;\nb += h(a);'

# mode | first file | second file | body of second | expected
cases=(
  '--earlier|battle/A.cpp|earlier/battle/B.cpp|run6|fail'
  '--earlier|battle/A.cpp|earlier/battle/sub/B.h|run6_noisy|fail'
  '--earlier|battle/A.cpp|earlier/battle/B.cpp|run5|pass'
  '--earlier|shell/A.cpp|earlier/shell/B.cpp|run6|fail'
  '--earlier|scenario/A.cpp|earlier/scenario/B.cpp|run6|fail'
  '--earlier|netplay/A.cpp|earlier/netplay/B.cpp|run6|fail'
  '--earlier|fighters/bexla/A.cpp|earlier/fighters/bexla/B.cpp|run6|fail'
  '--earlier|fighters/Fighters.cpp|earlier/fighters/Fighters.cpp|run6|fail'
  '--earlier|battle/A.cpp|earlier/shell/B.cpp|run6|pass'
  '--earlier|fighters/bexla/A.cpp|earlier/fighters/other/B.cpp|run6|pass'
  '--earlier|battle/A.cpp|battle/B.cpp|run6|pass'
  '--earlier|earlier/battle/A.cpp|earlier/battle/B.cpp|run6|pass'
  '--earlier|battle/A.cpp|common/battle/B.cpp|run6|pass'
  '--earlier|fighters/a/A.cpp|fighters/b/B.cpp|run6|pass'
  '--all|fighters/a/A.cpp|fighters/b/B.cpp|run6|fail'
  '--all|battle/A.cpp|earlier/battle/B.cpp|run6|fail'
  '|fighters/a/A.cpp|fighters/b/B.cpp|run6_noisy|fail'
  '|fighters/a/A.cpp|fighters/a/B.cpp|run6|pass'
  '|battle/A.cpp|earlier/battle/B.cpp|run6|pass'
  # Fighter folders of both games, with each other and with their framework.
  '|earlier/fighters/a/A.cpp|earlier/fighters/b/sub/B.h|run6_noisy|fail'
  '|fighters/a/A.cpp|earlier/fighters/b/B.cpp|run6|fail'
  '|fighters/bexla/A.cpp|earlier/fighters/bexla/B.cpp|run6|fail'
  '|common/fighters/bexla/A.h|fighters/a/B.cpp|run6|fail'
  '|earlier/fighters/a/A.cpp|earlier/fighters/a/B.cpp|run6|pass'
  '|battle/A.cpp|fighters/a/B.cpp|run6_noisy|fail'
  '|earlier/battle/sub/A.cpp|earlier/fighters/a/B.cpp|run6|fail'
  '|common/battle/A.h|fighters/a/B.cpp|run6|fail'
  '|common/battle/A.h|earlier/fighters/a/B.cpp|run6|fail'
  '|earlier/battle/A.cpp|fighters/a/B.cpp|run6|pass'
  '|battle/A.cpp|earlier/fighters/a/B.cpp|run6|pass'
  '|battle/A.cpp|common/battle/B.h|run6|pass'
  '|battle/A.cpp|earlier/fighters/a/B.cpp|run5|pass'
  # A run both comparisons find is listed once.
  '--all|fighters/bexla/A.cpp|earlier/fighters/bexla/B.cpp|run6|once'
)

failed=0
for c in "${cases[@]}"; do
  IFS='|' read -r mode first second body expected <<<"$c"
  tree="$work/tree"
  rm -rf "$tree"
  mkdir -p "$tree/fighters" "$(dirname "$tree/$first")" "$(dirname "$tree/$second")"
  printf 'void other();\n%s\n' "$run6" >"$tree/$first"
  printf 'void planted();\n%s\n' "${!body}" >"$tree/$second"
  output="$("$python" "$check" --root "$tree" $mode 2>&1)"
  status=$?
  if [[ "$expected" == pass && $status -ne 0 ]]; then
    echo "FAIL: $mode $first ~ $second ($body) should pass; got: $output"
    failed=1
  elif [[ "$expected" != pass && ($status -ne 1 || "$output" != *"$first:2-7"* || "$output" != *"$second:"*) ]]; then
    echo "FAIL: $mode $first ~ $second ($body) should fail naming both; got: $output"
    failed=1
  elif [[ "$expected" == once && $(grep -c "$first:2-7" <<<"$output") -ne 1 ]]; then
    echo "FAIL: $mode $first ~ $second ($body) should be listed once; got: $output"
    failed=1
  fi
done
# The list of known runs: a listed run passes, a new one beside it still
# fails, a listed run no longer there fails, and a bad line is refused.
tree="$work/tree"
rm -rf "$tree"
mkdir -p "$tree/fighters/a" "$tree/fighters/b" "$tree/fighters/c"
printf 'void other();\n%s\n' "$run6" >"$tree/fighters/a/A.cpp"
printf 'void planted();\n%s\n' "$run6" >"$tree/fighters/b/B.cpp"
digest="$("$python" "$check" --root "$tree" | awk '/~/ {print $NF; exit}')"
known="$work/known.txt"
printf '# a comment\nfighters/a/A.cpp ~ fighters/b/B.cpp %s  # to fold\n' "$digest" >"$known"
known_cases=0
expect_status() {  # expected status, what, arguments...
  local want="$1" what="$2" output status
  shift 2
  output="$("$python" "$check" --root "$tree" "$@" 2>&1)"
  status=$?
  known_cases=$((known_cases + 1))
  if [[ $status -ne $want ]]; then
    echo "FAIL: $what: status $status, not $want; got: $output"
    failed=1
  fi
}
expect_status 0 "a listed run" --known "$known"
printf 'int c = 3;\n%s\n' "$run6" >"$tree/fighters/c/C.cpp"
expect_status 1 "a new run beside a listed one" --known "$known"
rm "$tree/fighters/c/C.cpp"
printf 'void planted();\n' >"$tree/fighters/b/B.cpp"
expect_status 1 "a listed run no longer found" --known "$known"
printf 'fighters/a/A.cpp fighters/b/B.cpp\n' >"$known"
expect_status 2 "a bad line in the list" --known "$known"
expect_status 2 "a missing list" --known "$work/none.txt"
# The same list under --all, for a run between the games' folders: listed it
# passes, a new one beside it fails, and once it is folded its line fails
# until dropped (the list only shrinks).
rm -rf "$tree"
mkdir -p "$tree/fighters" "$tree/shell" "$tree/earlier/shell"
printf 'void other();\n%s\n' "$run6" >"$tree/shell/A.cpp"
printf 'void planted();\n%s\n' "$run6" >"$tree/earlier/shell/B.cpp"
digest="$("$python" "$check" --root "$tree" --all | awk '/~/ {print $NF; exit}')"
printf 'shell/A.cpp ~ earlier/shell/B.cpp %s  # kept apart\n' "$digest" >"$known"
expect_status 0 "a listed run between the games" --all --known "$known"
expect_status 1 "a listed run between the games, without the list" --all
mkdir -p "$tree/battle" "$tree/earlier/battle"
printf 'int c = 3;\n%s\n' "$run6" >"$tree/battle/C.cpp"
printf 'int d = 4;\n%s\n' "$run6" >"$tree/earlier/battle/D.cpp"
expect_status 1 "a new run between the games beside a listed one" --all --known "$known"
rm "$tree/battle/C.cpp" "$tree/earlier/battle/D.cpp"
printf 'void planted();\n' >"$tree/earlier/shell/B.cpp"
expect_status 1 "a listed run between the games no longer found" --all --known "$known"

((failed)) && exit 1
echo "fighter-copies-test: $((${#cases[@]} + known_cases)) cases ok"

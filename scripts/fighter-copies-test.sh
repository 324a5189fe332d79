#!/usr/bin/env bash
# Tests scripts/fighter-copies.py: each case plants the same run of code in two
# files of a scratch tree and expects the check, in the given mode, to pass or
# to fail naming both files.
set -uo pipefail
check="$(cd "$(dirname "$0")" && pwd)/fighter-copies.py"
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
  output="$(python3 "$check" --root "$tree" $mode 2>&1)"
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
((failed)) && exit 1
echo "fighter-copies-test: ${#cases[@]} cases ok"

#!/usr/bin/env bash
# scripts/check-format against files whose formatting is known: it passes files as clang-format
# writes them with the repository's .clang-format, and names each file that differs with its first
# differing line. The repository's own files are the test house.format.
# Usage: check_format.sh SOURCE_DIR
set -euo pipefail
SOURCE=$(cd "$1" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp "$SOURCE/.clang-format" "$WORK/"
cd "$WORK"
failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }

printf '// Formatted.\n#include <string>\n\nint twice(int n) {\n  return 2 * n;\n}\n' >good.cpp
printf '#pragma once\n\nnamespace weza {\nint twice(int n);\n}  // namespace weza\n' >good.hpp
# Indented by four and a line past the column limit of 100.
printf '// Not formatted.\nint twice(int n) {\n    return 2 * n;\n}\n' >indented.cpp
long_args='int first_value_with_a_long_name, int second_value_with_a_long_name,'
long_args+=' int third_value_with_a_long_name'
printf '#pragma once\nint add(%s);\n' "$long_args" >long_line.hpp

if out=$(bash "$SOURCE/scripts/check-format" good.cpp good.hpp 2>&1); then
  grep -qxF "check-format: 2 files as clang-format writes them" <<<"$out" ||
    fail "formatted files: unexpected report: $out"
else
  fail "formatted files were refused: $out"
fi

status=0
out=$(bash "$SOURCE/scripts/check-format" good.cpp indented.cpp long_line.hpp 2>&1) || status=$?
[ "$status" -eq 1 ] || fail "unformatted files: exit $status, expected 1"
for line in "indented.cpp:2: not formatted as clang-format writes it" \
  "long_line.hpp:2: not formatted as clang-format writes it" \
  "check-format: 2 of 3 files not formatted (make format)"; do
  grep -qxF "$line" <<<"$out" || fail "unformatted files: no line '$line' in: $out"
done
! grep -q "^good.cpp" <<<"$out" || fail "the formatted file was named: $out"

[ "$failures" -eq 0 ] || exit 1
echo "ok"

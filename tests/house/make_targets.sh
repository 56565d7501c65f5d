#!/usr/bin/env bash
# The Makefile's targets as the README names them: `make` alone builds the release programs and
# starts none of them (packagers and CI type it without a terminal); `make run` builds and starts
# weza; `make check` builds and runs ctest. Read with make -n, so nothing is built here.
# Usage: make_targets.sh SOURCE_DIR
set -euo pipefail
SOURCE=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
command -v make >/dev/null || fail "make is missing"

commands() { make -s -n -C "$SOURCE" "$@" 2>&1; }
default=$(commands)
grep -q "cmake --build --preset release" <<<"$default" || fail "make builds no release: $default"
grep -qE "(^|[ /])build/release/(weza|wez|wezcalc)( |$)" <<<"$default" &&
  fail "make starts a program: $default"
[ "$(commands all)" = "$default" ] || fail "make and make all differ"
commands run | grep -qE "^\./build/release/weza$" || fail "make run does not start weza"
commands check | grep -q "^ctest --preset dev" || fail "make check runs no ctest"
echo "make targets ok"

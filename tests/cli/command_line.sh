#!/usr/bin/env bash
# The command line of weza and wez: --help, --version, refused arguments, no terminal.
set -u
WEZA=$1
WEZ=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

for prog in "$WEZA" "$WEZ"; do
  out=$("$prog" --help) || fail "--help exit status"
  echo "$out" | grep -q "Aufruf:" || fail "--help text: $out"
  "$prog" --version | grep -qE '^(weza|wez) [0-9]+\.[0-9]+' || fail "--version"
  "$prog" --bogus >/dev/null 2>&1
  [ $? -eq 2 ] || fail "unknown argument must exit 2"
  err=$("$prog" < /dev/null 2>&1 >/dev/null)
  rc=$?
  [ $rc -eq 1 ] || fail "no terminal must exit 1 (got $rc)"
  echo "$err" | grep -q "kein Terminal" || fail "no-terminal message: $err"
done
"$WEZA" --help | grep -q "16 Stellen" || fail "weza digits"
"$WEZ" --help | grep -q "7 Stellen" || fail "wez digits"
echo "command line ok"

#!/usr/bin/env bash
# The command line of weza and wez: a table of arguments and environments with the exit status
# and the text each must give; then a start without a terminal.
set -u
WEZA=$1
WEZ=$2
fail() { echo "FAIL: $*" >&2; exit 1; }

# case STATUS STREAM PATTERN ENV... -- ARG...: runs the program with the environment settings
# (none: an English locale) and the arguments; the exit status must be STATUS and the stream
# (out or err) must match the extended regular expression PATTERN.
check() {
  local prog=$1 want=$2 stream=$3 pattern=$4
  shift 4
  local envs=()
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do envs+=("$1"); shift; done
  shift
  local out err rc
  out=$(env -u LC_ALL -u LC_MESSAGES -u LANG "${envs[@]}" "$prog" "$@" 2>"$TMP/err" </dev/null)
  rc=$?
  err=$(cat "$TMP/err")
  [ "$rc" -eq "$want" ] || fail "$prog $* (${envs[*]}): status $rc, expected $want; out: $out; err: $err"
  local text=$out
  [ "$stream" = err ] && text=$err
  printf '%s\n' "$text" | grep -qE -- "$pattern" ||
    fail "$prog $* (${envs[*]}): $stream does not match '$pattern': $text"
  if [ "$stream" = out ] && [ -n "$err" ]; then fail "$prog $*: unexpected stderr: $err"; fi
}

VERSION=$(sed -n 's/^project(weza VERSION \([0-9.]*\).*/\1/p' "$(dirname "$0")/../../CMakeLists.txt")
TMP=$(mktemp -d)
trap 'rm -rf "$TMP"' EXIT

for prog in "$WEZA" "$WEZ"; do
  name=$(basename "$prog")
  # Help and version, short and long, in English by default and in German by the locale.
  check "$prog" 0 out "^Usage: $name \[OPTION\]\.\.\. \[FILE\]" -- --help
  check "$prog" 0 out "^Usage: $name " -- -h
  check "$prog" 0 out "--no-mouse" -- --help
  check "$prog" 0 out "WEZA_MOUSE=0" -- --help
  check "$prog" 0 out "^Aufruf: $name \[OPTION\]\.\.\. \[DATEI\]" LANG=de_DE.UTF-8 -- --help
  check "$prog" 0 out "^Aufruf: " LC_MESSAGES=de_AT.UTF-8 LANG=en_US.UTF-8 -- --help
  # LC_ALL comes first, then LC_MESSAGES, then LANG; an empty one does not count.
  check "$prog" 0 out "^Usage: " LC_ALL=C LANG=de_DE.UTF-8 -- --help
  check "$prog" 0 out "^Aufruf: " LC_ALL= LC_MESSAGES=de_DE LANG=C -- --help
  check "$prog" 0 out "^Usage: " LC_MESSAGES=en_GB LANG=de_DE -- --help
  check "$prog" 0 out "^$name [0-9]+\.[0-9]+" -- --version
  # The GNU form: name and version, then copyright, licence and no warranty.
  check "$prog" 0 out "^Copyright \(C\) [0-9]{4} the WEZA developers$" -- --version
  check "$prog" 0 out "^License MIT" -- --version
  check "$prog" 0 out "^There is NO WARRANTY" -- -V
  first=$("$prog" --version | head -n 1)
  [ "$first" = "$name $VERSION" ] || fail "$prog --version: first line $first"
  check "$prog" 0 out "^$name [0-9]+\.[0-9]+" -- -V
  check "$prog" 0 out "^$name [0-9]+\.[0-9]+" -- --vers
  # Unknown options name themselves and end with status 2.
  check "$prog" 2 err "unknown option '--bogus'" -- --bogus
  check "$prog" 2 err "unknown option '--bogus'" -- --bogus=1
  check "$prog" 2 err "unknown option '-x'" -- -x
  check "$prog" 2 err "unknown option '-x'" -- -xV
  check "$prog" 2 err "^$name: unbekannte Option „--bogus“$" LANG=de_DE.UTF-8 -- --bogus
  check "$prog" 2 err "^$name: Option „--help“ nimmt keinen Wert$" LANG=de_DE.UTF-8 -- --help=ja
  check "$prog" 2 err "^$name: nur eine DATEI angeben$" LANG=de_DE.UTF-8 -- a.wez b.wez
  check "$prog" 2 err "^Mehr dazu: $name --help$" LANG=de_DE.UTF-8 -- --bogus
  check "$prog" 2 err "option '--help' takes no value" -- --help=yes
  check "$prog" 2 err "option '--no-mouse' takes no value" -- --no-mouse=1
  check "$prog" 2 err "^More: $name --help$" -- --bogus
  check "$prog" 2 err "give only one FILE" -- a.wez b.wez
  check "$prog" 2 err "file name is empty" -- ""
  # "--" ends the options: what follows is a file name, even when it looks like an option. A
  # file name (with or without --no-mouse) gets as far as the terminal check.
  check "$prog" 1 err "not a terminal" -- -- --help
  check "$prog" 1 err "not a terminal" -- some.wez
  check "$prog" 1 err "not a terminal" -- --no-mouse some.wez
  check "$prog" 1 err "not a terminal" WEZA_MOUSE=0 -- some.wez
  check "$prog" 1 err "kein Terminal" LANG=de_DE.UTF-8 --
  # Options may follow the file, as in other GNU programs; after "--" nothing is an option.
  check "$prog" 0 out "^Usage: " -- some.wez --help
  check "$prog" 2 err "give only one FILE" -- some.wez -- --help
  # A name code page 437 cannot write would name another file on the sheet.
  check "$prog" 2 err "characters the sheet cannot name" -- "$(printf 'pre\xe2\x82\xacis.wez')"
  check "$prog" 2 err "^$name: der Dateiname „pre€is.wez“ enthält Zeichen" LANG=de_DE.UTF-8 -- \
    "$(printf 'pre\xe2\x82\xacis.wez')"
done
check "$WEZA" 0 out "Precision: 16 digits" -- --help
check "$WEZ" 0 out "Precision: 7 digits" -- --help
check "$WEZA" 0 out "Rechengenauigkeit: 16 Stellen" LANG=de_DE.UTF-8 -- --help
check "$WEZ" 0 out "Rechengenauigkeit: 7 Stellen" LANG=de_DE.UTF-8 -- --help
check "$WEZA" 0 out "^Mehr dazu: man weza$" LANG=de_DE.UTF-8 -- --help
check "$WEZA" 0 out "jede Aufgabe mit „=“ beenden" LANG=de_DE.UTF-8 -- --help
echo "command line ok"

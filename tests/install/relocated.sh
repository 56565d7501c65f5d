#!/usr/bin/env bash
# An install under a prefix the programs were not configured with (`cmake --install --prefix`)
# shows its own help files: weza looks in share/weza beside its bin directory before the
# compiled-in prefix and the build tree, also when it is started through a symbolic link from
# another directory; WEZA_HELP_DIR takes the place of all of them. To tell the directories apart,
# the installed Grundlagen file (tx10.hlp) is replaced by another help file, so the box shows
# whose copy was read.
# Usage: relocated.sh BUILD_DIR
set -euo pipefail
BUILD=$(realpath "$1")
SOURCE="$(cd "$(dirname "$0")/../.." && pwd)"
. "$SOURCE/tests/tmux/lib.sh"

PREFIX="$WORK/anywhere"
cmake --install "$BUILD" --prefix "$PREFIX" >"$WORK/install.log" 2>&1 ||
  { cat "$WORK/install.log" >&2; fail "cmake --install --prefix failed"; }
[ -f "$PREFIX/share/weza/tx1.hlp" ] || fail "no help files under $PREFIX/share/weza"
cp "$PREFIX/share/weza/tx1.hlp" "$PREFIX/share/weza/tx10.hlp"
mkdir -p "$WORK/links" "$WORK/leer" "$WORK/own"
ln -s "$PREFIX/bin/weza" "$WORK/links/weza"
cp "$PREFIX/share/weza/tx2.hlp" "$WORK/own/tx10.hlp"

# grundlagen_shows PROGRAM TEXTFILE: weza started in an empty directory opens Grundlagen, and the
# box's first row is the first row of help/TEXTFILE.
grundlagen_shows() {
  fresh
  start_weza "$1" "$WORK/leer"
  past_welcome
  keys M-q
  wait_row 3 "Grundlagen"
  keys Enter
  wait_for " W E Z   HILFSDATEI "
  local first
  first=$(head -n 1 "$SOURCE/help/$2" | cut -c 1-75 | sed 's/ *$//')
  row 2 | grep -qF "║ $first" || fail "$1: the help box does not show $2: $(row 2)"
  keys x
  wait_gone "HILFSDATEI"
  wait_for "RECHNEN SPEICHERN LADEN"
  leave_weza
}

grundlagen_shows "$PREFIX/bin/weza" tx1.txt
grundlagen_shows "$WORK/links/weza" tx1.txt
export WEZA_HELP_DIR="$WORK/own"
grundlagen_shows "$PREFIX/bin/weza" tx2.txt
echo "relocated ok"

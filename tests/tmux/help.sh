#!/usr/bin/env bash
# The help browser in a real terminal, with weza started from the root directory: ALT+Q opens the
# help menu, Grundlagen shows its help file in a box, a key returns to the sheet; Zurück leaves
# the menu. The help files are found in the build tree although the current directory has none.
. "$(dirname "$0")/lib.sh"
WEZA=$(realpath "$1")
DATA="$(dirname "$WEZA")/data"
SOURCE="$(cd "$(dirname "$0")/../.." && pwd)"

start_weza "$WEZA" /
past_welcome
keys -l "1+2 ="
keys F1
wait_row 2 "1+2 =   3"

# The help menu opens over a cleared screen, Hilfsdateien first, Grundlagen selected.
keys M-q
wait_row 1 "    Hilfsdateien     Weitere"
wait_row 3 "Grundlagen"
for topic in Arbeitsblatt "Kopfleiste v. Arbeitsblatt" Kurztasten "Datum+Name"; do
  screen | grep -qF "$topic" || fail "help topic $topic missing"
done

if ! compgen -G "$DATA/*.hlp" >/dev/null; then
  # Without help files only the menu can be looked at: leave it by Zurück.
  keys W
  wait_for "Sonderfunktionen  MEMORY"
  keys Up Enter
  wait_gone "Sonderfunktionen  MEMORY"
  echo "skipped: no help files"
  exit 77
fi

# Grundlagen is tx10.hlp: its first text row stands on the box's first line.
keys Enter
wait_for " W E Z   HILFSDATEI "
row 1 | grep -qF "╔════════════════════════════ W E Z   HILFSDATEI ═════════════════════════════╗" ||
  fail "help box title row: $(row 1)"
expect_row 25 "╚═════════════════════════════════════════════════════════════════════════════╝"
first=$(head -n 1 "$SOURCE/help/tx10.txt" | cut -c 1-75 | sed 's/ *$//')
[ -n "$first" ] || fail "tx10.txt has an empty first row"
row 2 | grep -qF "║ $first" || fail "the help box does not show tx10: $(row 2)"
screen | grep -qF "Hilfsdateien" && fail "the help menu is still on screen"

# Any key closes the box; the sheet is painted again, without its results until the next pass.
keys x
wait_gone "HILFSDATEI"
wait_row 1 "RECHNEN SPEICHERN LADEN"
expect_row 2 "1+2 ="
row 25 | grep -qF "RUNDEN IST AUS" || fail "status line after the help box"
screen | grep -qF "x" && fail "the key that closed the box reached the sheet"
keys F1
wait_row 2 "1+2 =   3"

# A topic of the second title: Zurück is the last item of Weitere and leaves the menu.
keys M-q
wait_row 1 "Hilfsdateien     Weitere"
keys W
wait_for "Sonderfunktionen  MEMORY"
keys Up Enter
wait_gone "Sonderfunktionen  MEMORY"
keys F1
wait_row 2 "1+2 =   3"
wait_row 1 "RECHNEN SPEICHERN LADEN"

leave_weza
echo "help ok"

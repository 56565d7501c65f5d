#!/usr/bin/env bash
# weza in the default window of most terminals, 80x24: the 25-row page shows through 24 rows
# (rows 1-24, or 2-25 while the cursor or a box is on the status line). The header bar, typing,
# F1, the main menu, the key help and the quit question all work and are visible; a sheet that
# scrolls shows what a full repaint shows; below 80x24 the too-small message comes.
. "$(dirname "$0")/lib.sh"
WEZA=$(realpath "$1")
SOCK="weza-small-window-$$-$RANDOM"

# The shared start, in a session of 24 rows.
start() {
  tmux -L "$SOCK" -f "$CONF" new-session -d -s t -x 80 -y 24 -c "$WORK" "$1"
}

# look: the screen's text, the colours of the first character of the first and last sheet rows
# and the background of blanks there (the foreground of a blank shows nowhere, and terminals
# fill scrolled-in rows with another one): rows that scrolled in must show the sheet's colours.
look() {
  screen
  local r c
  for r in 2 24; do
    printf '%s,5 %s\n' "$r" "$(colours "$r" 5)"
    for c in 1 40 80; do printf '%s,%s %s\n' "$r" "$c" "$(colours "$r" "$c" | cut -d/ -f2)"; done
  done
}

# same_after_repaint WHAT: the screen and the cursor are as weza shows them when it paints
# everything afresh: the window made too small (the message shows, so the sheet is gone) and
# 80x24 again.
same_after_repaint() {
  local before cursor
  sleep 0.2
  before=$(look)
  cursor=$(info '#{cursor_x},#{cursor_y}')
  tmux -L "$SOCK" resize-window -t t -x 80 -y 23
  wait_for "Das Fenster ist zu klein:"
  wait_for "mindestens 80 x 24 Zeichen"
  tmux -L "$SOCK" resize-window -t t -x 80 -y 24
  wait_gone "zu klein"
  for _ in $(seq 40); do [ "$(look)" = "$before" ] && break; sleep 0.05; done
  [ "$(look)" = "$before" ] || {
    echo "--- before the repaint ---" >&2
    echo "$before" >&2
    echo "--- after ---" >&2
    look >&2
    fail "$1: the screen differs from a full repaint"
  }
  wait_cursor "$cursor"
}

start_weza "$WEZA"
wait_for "wünscht einen guten Tag"
[ "$(info '#{window_height}')" = 24 ] || fail "the window is not 24 rows high"
screen | grep -qF "zu klein" && fail "80x24 is refused"
keys x
wait_row 1 "RECHNEN SPEICHERN LADEN"
row 1 | grep -qF "ZEILE 1" || fail "the header's line number: $(row 1)"
wait_cursor "0,1"

# Typing and F1 on the first sheet row.
keys -l "Summe 3+4 ="
wait_row 2 "Summe 3+4 ="
wait_cursor "11,1"
keys F1
wait_row 2 "Summe 3+4 =   7"

# The sheet window's last row is screen row 24; Down there scrolls the sheet, and the header
# counts on.
typed="Summe 3+4 ="
for n in $(seq 2 30); do
  # Down keeps the column: back to the row's start before the next task.
  keys Down
  keys $(printf 'Left %.0s' $(seq ${#typed}))
  typed="$n*$n ="
  keys -l "$typed"
done
keys F1
wait_row 24 "30*30 =   900"
row 1 | grep -qF "ZEILE 30" || fail "the header after scrolling: $(row 1)"
row 23 | grep -qF "29*29 =   841" || fail "row 23: $(row 23)"
same_after_repaint "the sheet scrolled down"
for _ in $(seq 25); do keys Up; done
wait_row 1 "ZEILE 5"
wait_row 2 "5*5 ="
same_after_repaint "the sheet scrolled back up"

# The main menu opens at the top and its boxes show whole.
keys M-F1
wait_row 1 "Datei      Zeilen    Funktionen    Weiteres     Quit"
wait_row 3 "Speichern    /  F2"
keys Q
wait_for "Zurück"
keys z
wait_gone "Zurück"

# The key help reaches the last row: the window shows rows 2-25 while it is open, so its last
# line is on screen, and rows 1-24 again once it is closed.
sheet=$(screen)
keys M-h
wait_for "WEITER ZUM RECHENBLATT MIT BELIEBIGER TASTE"
row 24 | grep -qF "╚═════" || fail "the key help's bottom frame is not on the last screen row: $(row 24)"
keys q
wait_gone "TASTENBELEGUNG"
[ "$(screen)" = "$sheet" ] || fail "the screen differs after the key help closed"
same_after_repaint "the key help closed"

# The quit question (on row 23, in view), answered.
leave_weza
cmp -s "$WORK/before.txt" "$WORK/after.txt" || fail "stty settings differ"
[ "$(info '#{alternate_on}')" = 0 ] || fail "alternate screen still on"
[ "$(info '#{cursor_flag}')" = 1 ] || fail "cursor hidden"
echo "small window ok"

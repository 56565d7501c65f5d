#!/usr/bin/env bash
# weza in the default window of most terminals, 80x24: the 25-row page shows through 24 rows,
# the header bar on top and the status line at the bottom, and of the sheet's 23 rows the 22 that
# hold the cursor. The switches of the status line show as they are toggled; the header bar,
# typing, F1, the main menu, the key help and the help file with their titles, and the quit
# question all work and are visible; a sheet that scrolls shows what a full repaint shows; below
# 80x24 the too-small message comes.
. "$(dirname "$0")/lib.sh"
WEZA=$(realpath "$1")
SOCK="weza-small-window-$$-$RANDOM"

# The shared start, in a session of 24 rows.
start() {
  tmux -L "$SOCK" -f "$CONF" new-session -d -s t -x 80 -y 24 -c "$WORK" "$1"
}

row_is() { [ "$(row "$1")" = "$2" ]; }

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
  wait_for "Das Fenster ist zu klein."
  wait_for "mindestens 80 Spalten und 24 Zeilen"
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

# The status line stands below the sheet, and its switch shows each toggle of ALT+R.
wait_row 24 "RUNDEN IST AUS"
keys M-r
wait_row 24 "RUNDEN IST AN"
keys M-r
wait_row 24 "RUNDEN IST AUS"
wait_cursor "0,1"

# Typing and F1 on the first sheet row.
keys -l "Summe 3+4 ="
wait_row 2 "Summe 3+4 ="
wait_cursor "11,1"
keys F1
wait_row 2 "Summe 3+4 =   7"

# ALT+F takes both bars off the screen, visibly; F1 brings them back.
keys M-f
wait_until 2 row_is 24 "" || fail "ALT+F left the status line: $(row 24)"
row 1 | grep -qF "RECHNEN" && fail "ALT+F left the header bar"
keys F1
wait_row 1 "RECHNEN SPEICHERN LADEN"
wait_row 24 "RUNDEN IST AUS"
expect_row 2 "Summe 3+4 =   7"

# The sheet window's last row comes into view above the status line once the cursor reaches it
# (the first sheet row gives way); Down there scrolls the sheet, and the header counts on.
typed="Summe 3+4 ="
for n in $(seq 2 30); do
  # Down keeps the column: back to the row's start before the next task.
  keys Down
  keys $(printf 'Left %.0s' $(seq ${#typed}))
  typed="$n*$n ="
  keys -l "$typed"
done
keys F1
wait_row 23 "30*30 =   900"
row 1 | grep -qF "ZEILE 30" || fail "the header after scrolling: $(row 1)"
row 22 | grep -qF "29*29 =   841" || fail "row 22: $(row 22)"
row 24 | grep -qF "RUNDEN IST AUS" || fail "the status line after scrolling: $(row 24)"
same_after_repaint "the sheet scrolled down"
# Up from there keeps the rows in place until the cursor reaches the first sheet row.
keys Up Up
wait_row 1 "ZEILE 28"
[ "$(info '#{cursor_y}')" = 20 ] || fail "the cursor is not on screen row 21: $(cursor)"
row 23 | grep -qF "30*30 =   900" || fail "the last sheet row went out of view: $(row 23)"
for _ in $(seq 23); do keys Up; done
wait_row 1 "ZEILE 5"
wait_row 2 "5*5 ="
[ "$(info '#{cursor_y}')" = 1 ] || fail "the cursor is not on screen row 2: $(cursor)"
row 24 | grep -qF "RUNDEN IST AUS" || fail "the status line after scrolling up: $(row 24)"
same_after_repaint "the sheet scrolled back up"

# The main menu opens at the top and its boxes show whole.
keys M-F1
menu_bar_then_back

# The key help fills all 25 rows: its bottom frame gives way, so its title and every line of
# it are on screen; once it is closed the sheet is back as it was.
sheet=$(screen)
keys M-h
wait_for "WEITER ZUM RECHENBLATT MIT BELIEBIGER TASTE"
row 1 | grep -qF "INFO  TASTENBELEGUNG" || fail "the key help lost its title: $(row 1)"
row 2 | grep -qF "ACHTUNG" || fail "the key help's first line: $(row 2)"
row 24 | grep -qF "WEITER ZUM RECHENBLATT MIT BELIEBIGER TASTE" ||
  fail "the key help's last line is not on the last screen row: $(row 24)"
keys q
wait_gone "TASTENBELEGUNG"
[ "$(screen)" = "$sheet" ] || fail "the screen differs after the key help closed"
same_after_repaint "the key help closed"

# The same for a help file (ALT+Q, its first item): a box of 25 rows that keeps its title.
keys M-q
wait_for "Hilfsdateien"
keys Enter
wait_for "HILFSDATEI"
row 1 | grep -qF "W E Z   HILFSDATEI" || fail "the help file lost its title: $(row 1)"
keys x
wait_gone "HILFSDATEI"
wait_until 2 screen_is "$sheet" || fail "the screen differs after the help file closed"

# The quit question (on row 23, in view), answered.
leave_weza
cmp -s "$WORK/before.txt" "$WORK/after.txt" || fail "stty settings differ"
[ "$(info '#{alternate_on}')" = 0 ] || fail "alternate screen still on"
[ "$(info '#{cursor_flag}')" = 1 ] || fail "cursor hidden"
echo "small window ok"

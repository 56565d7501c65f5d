#!/usr/bin/env bash
# A real terminal that shrinks and grows while the sheet is edited, then a weza ended by a signal:
# the too-small message, the sheet back intact, and the terminal restored as it was (main screen,
# cursor visible, mouse reporting off, the same tty settings) whichever signal ends it.
. "$(dirname "$0")/lib.sh"
WEZA=$(realpath "$1")

# expect_restored SIGNAL: after weza ended, the shell runs again on a terminal as it was before.
expect_restored() {
  wait_file after.txt
  grep -q "rc=$(( 128 + $(kill -l "$1") ))" "$WORK/rc.txt" ||
    fail "exit status after SIG$1: $(cat "$WORK/rc.txt")"
  cmp -s "$WORK/before.txt" "$WORK/after.txt" || fail "stty settings differ after SIG$1"
  [ "$(info '#{alternate_on}')" = 0 ] || fail "alternate screen still on after SIG$1"
  [ "$(info '#{cursor_flag}')" = 1 ] || fail "cursor hidden after SIG$1"
  [ "$(info '#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}#{mouse_sgr_flag}')" = 0000 ] ||
    fail "mouse reporting still on after SIG$1"
  [ "$(info '#{keypad_cursor_flag}')" = 0 ] || fail "cursor keys still in application mode after SIG$1"
  screen | grep -qF "RECHNEN" && fail "the sheet is still on the main screen after SIG$1"
  expect_modes "$MODES_BEFORE" "after SIG$1"
  return 0
}

start_weza "$WEZA"
past_welcome
keys -l "Summe 12*3 ="
keys Enter
keys -l "Rest 50-14 ="
keys F1
wait_row 2 "Summe 12*3 =   36"
wait_row 3 "Rest 50-14 =   36"
keys Enter
keys -l "Zwischen"
wait_row 4 "Zwischen"
sheet=$(screen)
cursor=$(info '#{cursor_x},#{cursor_y}')
[ "$(info '#{alternate_on}')" = 1 ] || fail "alternate screen not on while editing"
# Mouse reporting is on while weza runs, so that its being off afterwards means something.
[ "$(info '#{mouse_any_flag}')" = 1 ] || fail "mouse reporting not on while editing"

# Too small in both directions, then in one only: a plain German message instead of the sheet;
# back at 80x25 the sheet is there again, cell for cell.
for size in "60 20" "80 23" "79 25"; do
  read -r w h <<< "$size"
  tmux -L "$SOCK" resize-window -t t -x "$w" -y "$h"
  wait_for "Das Fenster ist zu klein."
  wait_for "mindestens 80 Spalten und 24 Zeilen"
  screen | grep -qF "RECHNEN" && fail "the sheet is still shown at ${w}x${h}"
  tmux -L "$SOCK" resize-window -t t -x 80 -y 25
  wait_gone "Das Fenster ist zu klein"
  wait_until 2 screen_is "$sheet" || fail "the sheet differs after ${w}x${h} and back to 80x25"
done
expect_colours 2 16 "93/44"
expect_colours 4 1 "97/44"
wait_cursor "$cursor"
# The same while a box stands over the sheet: the box comes back, and closing it still restores
# the sheet under it.
keys M-h
wait_for " INFO  TASTENBELEGUNG  "
boxed=$(screen)
tmux -L "$SOCK" resize-window -t t -x 70 -y 25
wait_for "Das Fenster ist zu klein."
tmux -L "$SOCK" resize-window -t t -x 80 -y 25
wait_gone "Das Fenster ist zu klein"
wait_until 2 screen_is "$boxed" || fail "the key help differs after the resize"
keys q
wait_gone "TASTENBELEGUNG"
[ "$(screen)" = "$sheet" ] || fail "the sheet differs after the key help closed"
wait_cursor "$cursor"

# Editing goes on where it stopped.
keys -l " 1+1 ="
keys F1
wait_row 4 "Zwischen 1+1 =   2"

keys Escape
# The quit question is open (a one-line input) when the signal comes.
wait_for "Wollen Sie W E Z wirklich verlassen (J/N) ?"
kill -TERM "$(weza_pid)"
expect_restored TERM

# A hang-up (the terminal window closed) restores the terminal as well.
fresh
start_weza "$WEZA"
past_welcome
keys -l "7+8 ="
keys F1
wait_row 2 "7+8 =   15"
kill -HUP "$(weza_pid)"
expect_restored HUP
echo "resize and signals ok"

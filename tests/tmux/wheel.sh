#!/usr/bin/env bash
# The mouse wheel in a real terminal: a notch moves three rows and scrolls the sheet at its edge;
# with --no-mouse (or WEZA_MOUSE=0) the program asks for no mouse mode at all, so the
# terminal's own selection works, and wheel reports do nothing.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/pty_lib.sh"
WEZA=$(realpath "$1")

start_logged -- "$WEZA"
past_welcome
logged '\e[?1003h' || fail "no any-motion mouse mode with the mouse"
logged '\e[?1006h' || fail "no SGR mouse mode with the mouse"
keys -l "oben"
wait_cursor "4,1"
# SGR wheel reports: 65 down, 64 up; where the pointer stands does not matter.
mouse 65 40 12
wait_cursor "4,4"
mouse 65 40 12
mouse 65 40 12
wait_cursor "4,10"
mouse 64 40 12
wait_cursor "4,7"
# At the bottom of the sheet window a notch scrolls the sheet by what is left of its three rows.
for _ in $(seq 6); do mouse 65 40 12; done
wait_cursor "4,23"
expect_row 2 ""
screen | grep -qF "oben" && fail "the sheet did not scroll"
for _ in $(seq 8); do mouse 64 40 12; done
wait_row 2 "oben"
leave_weza
logged '\e[?1003l' || fail "the mouse mode was not undone at the end"

for how in option variable; do
  if [ "$how" = option ]; then
    start_logged -- "$WEZA" --no-mouse
  else
    start_logged WEZA_MOUSE=0 -- "$WEZA"
  fi
  past_welcome
  keys -l "ohne"
  wait_cursor "4,1"
  mouse 65 40 12
  mouse 35 40 12
  mouse 35 44 16
  click 0 44 16
  sleep 0.3
  [ "$(info '#{cursor_x},#{cursor_y}')" = "4,1" ] || fail "$how: the mouse moved the cursor"
  [ "$(info '#{mouse_any_flag}#{mouse_sgr_flag}#{mouse_button_flag}#{mouse_standard_flag}')" = "0000" ] ||
    fail "$how: tmux sees a mouse mode"
  keys -l " x"
  wait_row 2 "ohne x"
  leave_weza
  for mode in 1000 1002 1003 1005 1006 1015; do
    grep -qaF "?$mode" "$PTY_LOG" && fail "$how: mouse mode $mode was sent"
  done
  logged '\e[?2004h' || fail "$how: no bracketed paste mode"
done
echo "wheel ok"

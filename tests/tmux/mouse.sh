#!/usr/bin/env bash
# The mouse in a real terminal: a move of more than one cell is an arrow key, the right button is
# Esc (the quit question), the left button is Enter.
. "$(dirname "$0")/lib.sh"
WEZA=$(realpath "$1")

start_weza "$WEZA"
past_welcome
keys -l "5+5 ="
keys F1
wait_row 2 "5+5 =   10"
wait_cursor "10,1"

# The first report only tells where the pointer is; each later move counts from the last.
mouse 35 40 12
sleep 0.1
mouse 35 42 12
wait_cursor "11,1"  # two cells right: Right
mouse 35 42 14
wait_cursor "11,2"  # two cells down: Down
mouse 35 41 14
# A key behind the move: once its step shows, the move before it has been read as well.
keys Right
wait_until 2 cursor_at "12,2" || fail "a move of one cell moved the cursor (Right put it at $(cursor))"
keys Left
wait_cursor "11,2"
mouse 35 39 14
wait_cursor "10,2"  # the cell left over and one more: Left
mouse 35 39 12
wait_cursor "10,1"  # Up
# Down and Right together: the vertical move wins.
mouse 35 42 14
wait_cursor "10,2"
mouse 35 42 12
wait_cursor "10,1"
expect_row 2 "5+5 =   10"

# The right button is Esc: the quit question; Enter alone returns to the recomputed sheet.
click 2 42 12
wait_for "Wollen Sie W E Z wirklich verlassen (J/N) ?"
keys Enter
wait_gone "Wollen Sie W E Z wirklich verlassen"
wait_row 2 "5+5 =   10"

# The left button is Enter: the cursor goes to the start of the next row, once.
keys Home
wait_cursor "0,1"
click 0 42 12
wait_until 1 cursor_at "0,2" ||
  fail "a left click put the cursor at $(cursor), not at the start of the next row"
expect_row 2 "5+5 =   10"
keys -l "7*7 ="
keys F1
wait_row 3 "7*7 =   49"

leave_weza
echo "mouse ok"

#!/usr/bin/env bash
# Input while the window is too small for the page: every key, click and wheel notch is dropped
# with a bell, and the message says so, so that nothing changes unseen. Back at a size that fits,
# the screen is as it was: on the sheet, in the main menu, in a box and a question that one key
# would answer, and after a paste that came while the window was small or that it shrank in the
# middle of.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/pty_lib.sh"
WEZA=$(realpath "$1")

bells() { tr -cd '\a' < "$PTY_LOG" | wc -c; }
bells_are() { [ "$(bells)" -eq "$1" ]; }

# One key (or click) at a time, as from a hand, each read on its own.
one() {
  "$@"
  sleep 0.15
}

shrink() {
  tmux -L "$SOCK" resize-window -t t -x "$1" -y "$2"
  wait_for "Das Fenster ist zu klein."
  wait_for "Tasten und Maus bleiben bis dahin ohne Wirkung."
}

# look [ROW,COL...]: the screen's text and the colours of the given cells (tmux writes the colours
# of blank cells differently after a scroll and after a repaint, so whole coloured screens are
# not compared).
look() {
  local at
  screen
  for at in "$@"; do echo "$at $(colours "${at%,*}" "${at#*,}")"; done
}

# grow WHAT LOOK [ROW,COL...]: back to 80x25, where the screen looks as LOOK again.
grow() {
  local what=$1 want=$2
  shift 2
  tmux -L "$SOCK" resize-window -t t -x 80 -y 25
  wait_gone "zu klein"
  wait_until 2 [ "$(look "$@")" = "$want" ] || {
    diff <(echo "$want") <(look "$@") >&2
    fail "$what: the screen differs after growing"
  }
}

# expect_bells WHAT N: N bells more than at the mark.
expect_bells() {
  wait_until 2 bells_are $((mark + $2)) || fail "$1: $(($(bells) - mark)) bells, expected $2"
}

start_logged -- "$WEZA"
past_welcome
keys -l "Brot 3+4 ="
keys F1
wait_row 2 "Brot 3+4 =   7"

# On the sheet: typing, a line scroll (ALT+U), Enter, a new sheet (F5), the quit key, an arrow,
# a click and a wheel notch each ring the bell and change nothing; moving the mouse is quiet.
sheet=$(look)
cursor=$(cursor)
shrink 60 20
mark=$(bells)
one keys -l "x"
one keys M-u
one keys Enter
one keys F5
one keys Escape
one keys Down
one click 0 10 5
one mouse 64 10 5
expect_bells "the sheet" 8
one mouse 35 20 8
one mouse 35 30 12
expect_bells "moving the mouse" 8
grow "the sheet" "$sheet"
wait_cursor "$cursor"

# In the main menu the selection stays where it was.
keys M-F1
wait_row 1 "Datei      Zeilen    Funktionen    Weiteres     Quit"
wait_row 3 "Speichern    /  F2"
sleep 0.2
menu=$(look 1,5 3,5 4,5)
shrink 80 23
mark=$(bells)
one keys Down
one keys Right
one keys Enter
expect_bells "the menu" 3
grow "the menu" "$menu" 1,5 3,5 4,5
keys Q
wait_for "Zurück"
keys z
wait_row 1 "RECHNEN SPEICHERN LADEN"

# A box that any key closes stays open.
wait_until 2 [ "$(look)" = "$sheet" ] || fail "the sheet differs after the menu"
keys M-h
wait_for "WEITER ZUM RECHENBLATT MIT BELIEBIGER TASTE"
sleep 0.2
box=$(look)
shrink 79 25
mark=$(bells)
one keys q
expect_bells "the key help" 1
grow "the key help" "$box"
keys q
wait_gone "TASTENBELEGUNG"

# The quit question takes no answer: J and Enter while small would have ended the program.
wait_until 2 [ "$(look)" = "$sheet" ] || fail "the sheet differs after the key help"
keys Escape
wait_for "Wollen Sie W E Z wirklich verlassen (J/N) ?"
sleep 0.2
question=$(look)
shrink 60 24
mark=$(bells)
one keys J
one keys Enter
expect_bells "the quit question" 2
grow "the quit question" "$question"
keys N Enter
wait_gone "wirklich verlassen"
wait_row 2 "Brot 3+4 =   7"
sheet=$(look)

# A paste while the window is small is dropped whole, with one bell.
shrink 60 20
mark=$(bells)
tmux -L "$SOCK" set-buffer -b p "$(printf 'Milch 1+2 =\nEier 3+3 =\n')"
tmux -L "$SOCK" paste-buffer -p -b p -t t
expect_bells "the paste" 1
grow "the paste" "$sheet"

# A paste the window shrinks in the middle of: nothing of what came while it was small arrives,
# and the program goes on taking keys once the window fits again.
keys -H 1b 5b 32 30 30 7e
keys -l "Q"
wait_row 2 "Brot 3+4 =   7Q"
shrink 60 20
keys -l "def"
keys -H 1b 5b 32 30 31 7e
sleep 0.3
tmux -L "$SOCK" resize-window -t t -x 80 -y 25
wait_gone "zu klein"
wait_row 2 "Brot 3+4 =   7Q"
row 2 | grep -qF "def" && fail "the paste went on while the window was small"
keys -l "Z"
wait_row 2 "Brot 3+4 =   7QZ"

echo "too small input ok"

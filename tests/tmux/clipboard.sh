#!/usr/bin/env bash
# The terminal's clipboard and pastes in a real terminal: completing a block sends its text with
# OSC 52; a bracketed paste of three lines of tasks lands on three rows, and what a paste holds
# is never a command.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/pty_lib.sh"
WEZA=$(realpath "$1")

start_logged -- "$WEZA"
past_welcome
logged '\e[?2004h' || fail "bracketed paste was not turned on"
keys -l "12+3 ="
keys F1
wait_row 2 "12+3 =   15"

# Mark the task, row 2 columns 1 to 6, as a user does: CTRL+F1 at either end.
keys Home
wait_cursor "0,1"
keys C-F1
wait_cursor "1,1"
keys Right Right Right Right
wait_cursor "5,1"
[ -z "$(clipboard_texts)" ] || fail "the first mark alone sent a clipboard text"
keys C-F1
for _ in $(seq 40); do [ -n "$(clipboard_texts)" ] && break; sleep 0.05; done
[ "$(clipboard_texts)" = "12+3 =" ] || fail "clipboard texts: $(clipboard_texts)"

# Over two rows, from the blank row 3 to column 3 of row 4: a blank line, then "Äpf".
keys Home Down Down
wait_cursor "0,3"
keys -l "Äpfel"
keys Home Down
wait_cursor "0,2"
keys C-F1
keys Down Right
wait_cursor "2,3"
keys C-F1
for _ in $(seq 40); do [ "$(clipboard_texts | wc -l)" -ge 2 ] && break; sleep 0.05; done
[ "$(clipboard_texts | sed -n 2p)" = "|Äpf" ] || fail "block over two rows: $(clipboard_texts | sed -n 2p)"

# The block menu's Kopieren (third item) sends the block it takes once more.
keys C-F2
wait_for "Ausschneiden"
keys Down Down Enter
wait_gone "Ausschneiden"
for _ in $(seq 40); do [ "$(clipboard_texts | wc -l)" -ge 3 ] && break; sleep 0.05; done
[ "$(clipboard_texts | sed -n 3p)" = "|Äpf" ] || fail "Kopieren: $(clipboard_texts | sed -n 3p)"

# A bracketed paste of three tasks, one a line; F1 computes them where they landed.
keys Home Down Down Down Down
wait_cursor "0,5"
tmux -L "$SOCK" set-buffer -b tasks -- "$(printf '1+1 =\n2+2 =\n3+3 =')"
tmux -L "$SOCK" paste-buffer -p -d -b tasks -t t
wait_row 8 "3+3 ="
keys F1
wait_row 6 "1+1 =   2"
wait_row 7 "2+2 =   4"
wait_row 8 "3+3 =   6"

# An Esc inside a paste is no key: no quit question, the rest is typed on.
keys Home Down Down Down Down Down Down Down Down
wait_cursor "0,9"
tmux -L "$SOCK" set-buffer -b esc -- "$(printf '5*5 =\033            7*7 =')"
tmux -L "$SOCK" paste-buffer -p -d -b esc -t t
wait_row 10 "5*5 =            7*7 ="
sleep 0.3
screen | grep -qF "wirklich verlassen" && fail "an Esc in a paste asked the quit question"
keys F1
wait_row 10 "7*7 =   49"
expect_row 10 "5*5 =   25       7*7 =   49"
leave_weza
logged '\e[?2004l' || fail "bracketed paste was not turned off at the end"
echo "clipboard ok"

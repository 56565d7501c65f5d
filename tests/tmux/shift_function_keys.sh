#!/usr/bin/env bash
# Shift+F1 .. Shift+F10 in a real terminal, the way in for desktops that take the ALT+F keys:
# Shift+F1 opens the menu bar as ALT+F1 does, Shift+F7 writes the date as ALT+F7 does, Shift+F4
# prints as ALT+F4 does. Where TERM says the terminal sends F11 .. F20 for Shift+F1 .. Shift+F10
# (rxvt, the Linux console), its Shift+F1 (CSI 23 ~) opens the menu bar too.
. "$(dirname "$0")/lib.sh"
WEZA=$(realpath "$1")

# send_bytes HEX...: bytes as the terminal sends them, past tmux's key names.
send_bytes() { tmux -L "$SOCK" send-keys -t t -H "$@"; }

start_weza "$WEZA"
past_welcome
keys -l "2*(3+4) ="
keys F1
wait_row 2 "2*(3+4) =   14"

keys S-F1
# Quit, Zurück: the sheet as it was.
menu_bar_then_back
wait_row 1 "RECHNEN SPEICHERN LADEN"
expect_row 2 "2*(3+4) =   14"

# The date of ALT+F7 and of Shift+F7, on rows 4 and 6, are the same text.
keys Home Down Down
wait_cursor "0,3"
keys M-F7
wait_until 5 test -n "$(row 4)" || fail "ALT+F7 wrote no date"
keys Home Down Down Down Down
wait_cursor "0,5"
keys S-F7
wait_until 5 test -n "$(row 6)" || fail "Shift+F7 wrote no date"
[ "$(row 6)" = "$(row 4)" ] || fail "Shift+F7 wrote '$(row 6)', ALT+F7 '$(row 4)'"

# Shift+F4 prints the sheet as ALT+F4 does: into drucker.txt.
keys S-F4
wait_file drucker.txt
wait_until 5 grep -qF "2*(3+4) =" "$WORK/drucker.txt" || fail "the printout lacks the task"
leave_weza

# An rxvt-style terminal: its Shift+F1 is CSI 23 ~, the bytes of xterm's F11.
fresh
printf '#!/bin/sh\nTERM=rxvt-unicode-256color exec "%s"\n' "$WEZA" > "$WORK/weza-rxvt"
chmod +x "$WORK/weza-rxvt"
write_sheet "$WORK/plus.wez" "5*5 ="
start_weza "$WORK/weza-rxvt"
past_welcome
send_bytes 1b 5b 32 33 7e
menu_bar_then_back
# Its Shift+F3 (CSI 25 ~) is ALT+F3, the merge: its file question opens, and the sheet named
# there comes onto the sheet.
send_bytes 1b 5b 32 35 7e
wait_for "Daten laden aus angegebener Datei"
keys -l "plus.wez"
keys Enter
wait_gone "Daten laden aus angegebener Datei"
wait_for "5*5 ="
leave_weza
echo "shift function keys ok"

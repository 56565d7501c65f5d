#!/usr/bin/env bash
# Undo in a real terminal: CTRL+Z reaches the program (the terminal does not suspend it) and takes
# back a row deleted, a block cut, a new sheet and a load of another sheet, one after the other;
# ALT+Backspace undoes and CTRL+Y redoes; the sheet saved again is the first file byte for byte.
. "$(dirname "$0")/lib.sh"
WEZA=$(realpath "$1")

write_sheet "$WORK/other.wez" "9*9="
start_weza "$WEZA"
past_welcome
keys -l "1+1="
keys Home Down
wait_cursor "0,2"
keys -l "Hallo Welt"
wait_row 3 "Hallo Welt"
keys F2
wait_for "Wollen Sie dieses Projekt wirklich speichern ? (J/N) ?"
keys J Enter
wait_for "Daten speichern in angegebener Datei"
keys -l "erst.wez"
keys Enter
wait_file erst.wez
wait_row 2 "1+1=   2"
cp "$WORK/erst.wez" "$WORK/first.wez"

# ALT+U deletes row 3; CTRL+Z gives it back.
keys Home Down
wait_cursor "0,2"
keys M-u
wait_row 3 ""
keys C-z
wait_row 3 "Hallo Welt"
kill -0 "$(weza_pid)" || fail "CTRL+Z ended weza"

# A block cut ("Hallo"), then CTRL+Z.
keys Home Down
wait_cursor "0,2"
keys C-F1
wait_cursor "1,2"
keys Right Right Right
wait_cursor "4,2"
keys C-F1
sleep 0.1
keys C-F2
wait_for "Ausschneiden"
keys Enter
wait_gone "Ausschneiden"
wait_row 3 "      Welt"
keys C-z
wait_row 3 "Hallo Welt"

# F5 J: a new sheet; CTRL+Z brings the sheet back.
keys F5
wait_for "Wollen Sie dieses Projekt wirklich verlassen (J/N) ?"
keys J Enter
wait_gone "Hallo Welt"
keys C-z
wait_row 3 "Hallo Welt"
expect_row 2 "1+1="

# F3 of another sheet; ALT+Backspace (undo) brings the first back, CTRL+Y loads it again, CTRL+Z
# once more.
keys F3
wait_for "Wollen Sie jetzt ein Projekt wirklich laden ? (J/N) ?"
keys J Enter
wait_for "Daten laden aus angegebener Datei"
keys -l "other.wez"
keys Enter
wait_row 2 "9*9=   81"
keys M-BSpace
wait_row 3 "Hallo Welt"
expect_row 2 "1+1="
keys C-y
wait_row 2 "9*9="
keys C-z
wait_row 3 "Hallo Welt"

# F2 under the first sheet's name: the same file, byte for byte.
keys F2
wait_for "Wollen Sie dieses Projekt wirklich speichern ? (J/N) ?"
keys J Enter
wait_for "Daten speichern in angegebener Datei"
screen | grep -qF "erst.wez" || fail "the save does not offer the first sheet's name"
rm "$WORK/erst.wez"
keys Enter
wait_file erst.wez
wait_until 2 cmp -s "$WORK/first.wez" "$WORK/erst.wez" || fail "the sheet saved again differs"

leave_weza

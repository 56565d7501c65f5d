#!/usr/bin/env bash
# Loading through the main menu in a real terminal: ALT+F1, Datei/Laden, the file selection
# dialog over a directory with two sheet files, the second picked with the arrow keys.
. "$(dirname "$0")/lib.sh"
WEZA=$(realpath "$1")

mkdir "$WORK/blatt"
write_sheet "$WORK/blatt/anfang.wez" "1+1 ="
write_sheet "$WORK/blatt/rechnung.wez" "Miete 450+120 =" "" "Strom 3*27.5 ="

start_weza "$WEZA" "$WORK/blatt"
past_welcome
keys -l "9-4 ="
keys F1
wait_row 2 "9-4 =   5"

keys M-F1
wait_row 1 "Datei      Zeilen    Funktionen    Weiteres     Quit"
# The Datei box opens first; Laden is its second item.
wait_row 3 "Speichern    /  F2"
expect_row 4 " ║  Laden        /  F3         ║"
keys Down
sleep 0.1
keys Enter

# The dialog lists "..", then the files in small letters, the first entry highlighted.
wait_for "Andere Eingaben mit Tab   !!!"
row 4 | grep -qF "\\blatt " || fail "the dialog's title does not name the directory: $(row 4)"
row 5 | grep -qF "║  ..           │" || fail "first entry: $(row 5)"
row 6 | grep -qF "║  anfang.wez   │" || fail "second entry: $(row 6)"
row 7 | grep -qF "║  rechnung.wez │" || fail "third entry: $(row 7)"
row 8 | grep -qF "║               │              │               ║" || fail "blank cells: $(row 8)"
highlight=$(colours 5 9)
plain=$(colours 6 9)
[ "$highlight" != "$plain" ] || fail "no highlight on the first entry ($highlight)"

keys Down Down
wait_until 2 colours_are 7 9 "$highlight" || fail "rechnung.wez is not highlighted"
[ "$(colours 5 9)" = "$plain" ] || fail ".. is still highlighted"
keys Enter

# The chosen sheet replaces the one on screen and its results appear.
wait_row 2 "Miete 450+120 =   570"
wait_row 4 "Strom 3*27.5 =   82.5"
expect_row 3 ""
screen | grep -qF "9-4" && fail "the old sheet is still on screen"
screen | grep -qF "Andere Eingaben" && fail "the dialog's hint is still on screen"
expect_colours 2 19 "93/44"
row 1 | grep -qF "RECHNEN SPEICHERN LADEN" || fail "header bar after loading"
cmp -s "$WORK/blatt/rechnung.wez" <(write_sheet /dev/stdout "Miete 450+120 =" "" "Strom 3*27.5 =") ||
  fail "loading changed the file"
# The chosen file became the sheet's file name: ALT+N writes it as a full DOS path. The name keeps
# its real case, which a case-sensitive file system needs to open it again.
keys Home PgDn
wait_cursor "0,8"
keys M-n
wait_row 9 "rechnung.wez"
expected_name="C:$(cd "$WORK/blatt" && pwd -P | tr / '\\')\\rechnung.wez"
expect_row 9 "$expected_name"

leave_weza
echo "menu load ok"

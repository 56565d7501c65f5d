#!/usr/bin/env bash
# Save, new sheet and load from the keyboard in a real terminal: the sheet and its results come
# back, the file on disk holds exactly the sheet file bytes, and the single-precision edition
# loads the same file.
. "$(dirname "$0")/lib.sh"
WEZA=$(realpath "$1")
WEZ=$(realpath "${2:-$1}")

start_weza "$WEZA"
past_welcome
keys -l "2*(3+4) ="
keys Enter
keys -l "Preis 3"
keys -l ","
# A comma first shows the decimal-point note; any key closes it and the comma is written.
wait_for "Zahlen bitte mit Dezimalpunkt statt Komma schreiben !"
keys x
wait_gone "DEZIMALPUNKT"
keys -l "50 Euro"
wait_row 3 "Preis 3,50 Euro"
keys F1
wait_row 2 "2*(3+4) =   14"

# F2: the question, yes, then the name in the input dialog.
keys F2
wait_for "Wollen Sie dieses Projekt wirklich speichern ? (J/N) ?"
keys J Enter
wait_for "Daten speichern in angegebener Datei"
row 17 | grep -qF "SPEICHERN" || fail "save dialog label"
keys -l "blatt.wez"
keys Enter
wait_gone "Daten speichern in angegebener Datei"
wait_file blatt.wez
# After saving the sheet is computed again.
wait_row 2 "2*(3+4) =   14"
expect_row 3 "Preis 3,50 Euro"

# The file: "A" and the calculation text (the comma's cell stays blank there), "A" and the
# display text with the comma as 0xD9, the scroll counter, each line ended by CR LF, then 0x1A.
line() { printf '%-80s' "$1"; }
blank_rows() { printf '%*s' $(( 80 * $1 )) ''; }
{
  printf 'A'; blank_rows 1; line "2*(3+4) ="; line "Preis 3 50 Euro"; blank_rows 22; printf '\r\n'
  printf 'A'; blank_rows 1; line "2*(3+4) ="; printf 'Preis 3\xd950 Euro%65s' ''; blank_rows 22
  printf '\r\n'
  printf ' 0 \r\n\x1a'
} > "$WORK/expected.wez"
[ "$(wc -c < "$WORK/expected.wez")" -eq 4012 ] || fail "the expected file is built wrongly"
wait_until 2 cmp -s "$WORK/expected.wez" "$WORK/blatt.wez" || cmp "$WORK/expected.wez" "$WORK/blatt.wez" >&2 || fail "the saved file differs from the sheet file bytes"

# F5: a new, empty sheet.
keys F5
wait_for "Wollen Sie dieses Projekt wirklich verlassen (J/N) ?"
keys J Enter
wait_gone "Preis 3,50 Euro"
wait_row 1 "ZEILE 1"
for r in $(seq 2 24); do expect_row "$r" ""; done

# F3: the question, yes, the name (typing replaces the offered one), Enter.
keys F3
wait_for "Wollen Sie jetzt ein Projekt wirklich laden ? (J/N) ?"
keys J Enter
wait_for "Daten laden aus angegebener Datei"
row 17 | grep -qF "LADEN" || fail "load dialog label"
keys -l "blatt.wez"
keys Enter
wait_gone "Daten laden aus angegebener Datei"
wait_row 2 "2*(3+4) =   14"
expect_row 3 "Preis 3,50 Euro"
expect_colours 2 13 "93/44"
for r in $(seq 4 24); do expect_row "$r" ""; done
# Loading leaves the file as it was.
cmp -s "$WORK/expected.wez" "$WORK/blatt.wez" || fail "loading changed the file"

leave_weza

# The other edition reads the file that weza wrote.
fresh
start_weza "$WEZ"
past_welcome
keys F3
wait_for "Wollen Sie jetzt ein Projekt wirklich laden ? (J/N) ?"
keys J Enter
wait_for "Daten laden aus angegebener Datei"
keys -l "blatt.wez"
keys Enter
wait_row 2 "2*(3+4) =   14"
expect_row 3 "Preis 3,50 Euro"
# It is the single-precision edition: seven digits.
keys Home Tab Tab
wait_cursor "20,1"
keys -l "1/3 ="
keys F1
wait_row 2 "1/3 =   .3333333"
expect_row 2 "2*(3+4) =   14      1/3 =   .3333333"
leave_weza
echo "files ok"

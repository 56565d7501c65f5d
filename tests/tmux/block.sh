#!/usr/bin/env bash
# Block editing in a real terminal: mark a word with CTRL+F1 twice, cut it through the block
# menu (CTRL+F2), paste it two rows further down, and compute what is left on the sheet.
. "$(dirname "$0")/lib.sh"
WEZA=$(realpath "$1")

start_weza "$WEZA"
past_welcome
keys -l "Hallo Welt 2+3="
wait_for "Hallo Welt 2+3="

# Mark "Hallo": first cell at row 2, column 1, last cell at column 5.
keys Home
wait_cursor "0,1"
keys C-F1
wait_cursor "1,1"  # the first mark writes its cell again and moves on
keys Right Right Right
wait_cursor "4,1"
keys C-F1
# The completed block is painted white on cyan over the blue sheet.
wait_until 2 colours_are 2 1 "97/46" || fail "the block is not painted white on cyan"
for col in 1 3 5; do expect_colours 2 "$col" "97/46"; done
expect_colours 2 7 "97/44"
expect_row 2 "Hallo Welt 2+3="

# Cut: the block menu opens over a cleared screen with Ausschneiden selected.
keys C-F2
wait_for "Bearbeiten      Zurück"
for item in Ausschneiden Einfügen Kopieren Pressen; do
  screen | grep -qF "$item" || fail "block menu item $item missing"
done
keys Enter
wait_gone "Ausschneiden"
wait_row 1 "RECHNEN SPEICHERN LADEN"
expect_row 2 "      Welt 2+3="
screen | grep -qF "Hallo" && fail "the cut block is still on the sheet"

# Paste at row 4, column 3: Einfügen is the second item of the block menu.
keys Home Down Down Right Right
wait_cursor "2,3"
keys C-F2
wait_for "Ausschneiden"
keys Down
sleep 0.1
keys Enter
wait_gone "Ausschneiden"
wait_row 4 "Hallo"
expect_row 2 "      Welt 2+3="
expect_row 3 ""
expect_row 4 "  Hallo"
row 1 | grep -qF "RECHNEN SPEICHERN LADEN  !  NEU  ?  RUND EINH WEGDRUCK HILFE DRUCK  ZEILE" ||
  fail "header bar after the block menu"
row 25 | grep -qF "RUNDEN IST AUS" || fail "status line after the block menu"

# The sheet still computes: the task that stood behind the block is untouched.
keys F1
wait_row 2 "      Welt 2+3=   5"
expect_colours 2 19 "93/44"  # results are yellow
expect_row 4 "  Hallo"

leave_weza
echo "block ok"

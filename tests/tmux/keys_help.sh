#!/usr/bin/env bash
# The key help in a real terminal: ALT+H shows its 23 lines in a box over the whole sheet, any key
# closes it, and the sheet with its results, colours and cursor is as it was.
. "$(dirname "$0")/lib.sh"
WEZA=$(realpath "$1")

# The box's 23 lines, each exactly as shown (lines 13 and 15 end in blanks).
LINES=(
  "ACHTUNG !!!  ALLE FUNKTIONSTASTEN SIND NUR IM RECHENBLATT AKTIV !"
  "F1   /  Rechnen         ( Berechnet alles vor dem  = Zeichen )"
  "F2   /  Speichern                             STRG+F1 / MARKIEREN"
  "F3   /  Laden                                 STRG+F2 / AUSWAHL Bearbeiten"
  "F4   !  Platzhalter     ( Kann jederzeit Werte aufnehmen )"
  "F5   /  Neues Rechenblatt                     ALT+L   / IN ZEILE EINFÜGEN"
  "F6   ?  Platzhalter     ( siehe F4 )          ALT+R   / RUNDEN an/aus"
  "F7   π  Pi   ( 3.141593 )                     ALT+F7  / DATUM"
  "F8   %  Prozent zB   8 + 10.1% = 8.808        ALT+A /Æ / ADDIERT ERGEBNISSE"
  "F9   ²  Quadrat zB   4.2² = 17.64             ALT+E   / EINHEIT"
  "F10  √  Wurzel  zB   √17.64 = 4.2             ALT+F4  / DRUCK"
  "     ^  Potenz  zB   4^3  = 64                ALT+N   / DATEINAME"
  "ALT+F1  /  MENÜ                               ALT+I   / AUTORENINFO "
  "ALT+F2  /  WEGDRUCK (KLAMMERAUFLÖSUNG)        ALT+F3  / MISCHEN"
  "ALT+F5  /  KOPIERE ZEILE  "
  "ALT+F6  /  Zinseszins  Kapital{ Zins }Jahre zB  100{4.4}6 = 129.4801"
  "ALT+F8   @   Vorheriges Ergebnis  zB      @ + 2 = 131.4801"
  "ALT+F9   ε   Ergebnis  zB  ( 2ε = 2tes Ergebnis )    10 + 2ε = 27.64"
  "ALT+F10  ∩   Wievielte Wurzel  zB  64∩3 = 4"
  "ALT+S    α   Sinus    zB   α5.7 = -.5506855"
  "ALT+C    ß   Cosinus  zB   ß5.7 =  .8347128"
  "ALT+T    Γ   Tangens  zb   Γ5.7 = -.6597306"
  "ALT+Q        HILFE        - WEITER ZUM RECHENBLATT MIT BELIEBIGER TASTE"
)

# framed_line TEXT: a line of the box as it shows, padded to the 75 columns of the widest line
# (counted in characters, not bytes).
framed_line() {
  local LC_ALL=C.UTF-8
  printf '║ %s%*s ║' "$1" $(( 75 - ${#1} )) ''
}

start_weza "$WEZA"
past_welcome
keys -l "Summe 3+4 ="
keys Enter Enter
keys -l "Zins 100{4.4}6 ="
keys F1
wait_row 2 "Summe 3+4 =   7"
wait_row 4 "Zins 100{4.4}6 =   129.4800898193658"
keys Home Down Tab
wait_cursor "10,2"
before=$(screen)

keys M-h
wait_for " INFO  TASTENBELEGUNG  "
# 23 lines need 25 rows: the box fills the screen; the longest line (75) makes it 79 wide, and
# the title starts at column 1 + (79 - 23) / 2 = 29.
expect_row 1 "╔═══════════════════════════ INFO  TASTENBELEGUNG  ═══════════════════════════╗"
for i in "${!LINES[@]}"; do
  expect_row $(( i + 2 )) "$(framed_line "${LINES[$i]}")"
done
expect_row 25 "╚═════════════════════════════════════════════════════════════════════════════╝"
[ ${#LINES[@]} -eq 23 ] || fail "the script lists ${#LINES[@]} lines"

# Any key closes it; that key does not reach the sheet.
keys q
wait_gone "TASTENBELEGUNG"
[ "$(screen)" = "$before" ] || fail "the sheet differs after the key help"
expect_colours 2 1 "97/44"
expect_colours 2 15 "93/44"
expect_colours 1 2 "97/46"
wait_cursor "10,2"

# Editing goes on where it was.
keys -l "7*6 ="
keys F1
wait_row 3 "          7*6 =   42"
wait_row 2 "Summe 3+4 =   7"

leave_weza
echo "keys help ok"

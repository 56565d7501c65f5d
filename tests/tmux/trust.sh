#!/usr/bin/env bash
# A sheet you can trust, in a real terminal: after the help box the next character lands on the
# sheet; the menu's Pi, Drucken, the block menu, a refused placeholder reply and ALT+F, F1, ALT+R
# leave a whole screen; a load that fails gives the sheet back under its error box; a merged
# sheet that begins with a date keeps its result behind its task; the saved files are exact
# sheet files that load again.
. "$(dirname "$0")/lib.sh"
WEZA=$(realpath "$1")

HEADER=" RECHNEN SPEICHERN LADEN  !  NEU  ?  RUND EINH WEGDRUCK HILFE DRUCK  ZEILE"
STATUS="  MENÜ MIT ALT+F1 AUFRUFEN  -  KURZTASTENHILFE MIT ALT+H  -  RUNDEN IST"

# whole WHAT [AUS|AN]: the header bar on row 1, the status line on row 25 telling the rounding,
# the cursor visible on a sheet row (tmux rows 1 to 23).
whole() {
  local y
  for _ in $(seq 60); do
    y=$(info '#{cursor_y}')
    if row 1 | grep -qF -- "$HEADER" && row 25 | grep -qF -- "$STATUS ${2:-AUS}" &&
      [ "$(info '#{cursor_flag}')" = 1 ] && [ "$y" -ge 1 ] && [ "$y" -le 23 ]; then
      return 0
    fi
    sleep 0.05
  done
  fail "the screen is not whole after $1 (cursor row $((y + 1)))"
}

# file_command KEY QUESTION PROMPT NAME: F2 or F3, yes to its question, the name typed over the
# offered one in the dialog, Enter.
file_command() {
  keys "$1"
  wait_for "$2"
  keys J Enter
  wait_for "$3"
  keys C-y
  keys -l "$4"
  keys Enter
}
# saved_exactly NAME EXPECTED: NAME is saved, the screen whole, and the file holds the bytes of
# EXPECTED.
saved_exactly() {
  save_as "$1"
  wait_file "$1"
  whole "saving $1"
  for _ in $(seq 40); do cmp -s "$WORK/$2" "$WORK/$1" && break; sleep 0.05; done
  cmp "$WORK/$2" "$WORK/$1" >&2 || fail "$1 is not the sheet file"
}
save_as() {
  file_command F2 "Wollen Sie dieses Projekt wirklich speichern ? (J/N) ?" \
    "Daten speichern in angegebener Datei" "$1"
}
load() {
  file_command F3 "Wollen Sie jetzt ein Projekt wirklich laden ? (J/N) ?" \
    "Daten laden aus angegebener Datei" "$1"
}

start_weza "$WEZA"
past_welcome
whole "the welcome screen"

# The help box closes with Esc; the next task is typed where the cursor was, not into the
# header row.
keys -l "1+1="
keys F1
wait_row 2 "1+1=   2"
keys Enter
keys M-q
wait_for "Hilfsdateien"
keys Enter
wait_for "W E Z   HILFSDATEI"
keys Escape
wait_gone "W E Z   HILFSDATEI"
whole "the help box"
after_esc
keys -l "2*3="
keys F1
wait_row 3 "2*3=   6"
expect_row 2 "1+1=   2"
row 1 | grep -qF -- "$HEADER" || fail "the header bar took a character: $(row 1)"

# The help's Zurück, the menu's Pi on the sheet at the cursor, Drucken, the block menu.
keys M-q
wait_for "Hilfsdateien"
keys Right Up Enter
whole "the help's Zurück"
keys Enter
wait_cursor "0,3"
keys M-F1
wait_row 1 "Datei      Zeilen    Funktionen    Weiteres     Quit"
keys Right Right Down Down
sleep 0.1
keys Enter
whole "the menu's Pi"
wait_row 4 "π"
keys -l "*2="
keys F1
wait_row 4 "π*2=   6.2831859"
keys M-F1
wait_row 1 "Datei      Zeilen    Funktionen    Weiteres     Quit"
keys Down Down Down Down
sleep 0.1
keys Enter
whole "Datei/Drucken"
wait_file drucker.txt
grep -qF "π*2=  6.2831859" "$WORK/drucker.txt" || fail "the printout lacks the result"
keys C-F2
wait_for "Bearbeiten"
keys Right Enter
whole "the block menu"
expect_row 4 "π*2=   6.283185958862305"

# A refused placeholder reply: noted above the prompt, nothing scrolls.
keys F4
wait_for "Platzhalter  (!) ="
keys -l "abc"
keys Enter
wait_for "Korrigieren Sie die Eingabe"
row 1 | grep -qF -- "$HEADER" || fail "the screen scrolled: $(row 1)"
expect_row 2 "1+1=   2"
keys -l "2"
keys Enter
wait_for "INFO PLATZHALTER"
keys x
wait_gone "INFO PLATZHALTER"
whole "the placeholder"
wait_row 4 "π*2=   6.2831859"

# ALT+F hides the bars, F1 brings them back, ALT+R switches rounding on: the status line says so.
keys M-f
wait_gone "RECHNEN SPEICHERN"
keys F1
keys M-r
whole "ALT+F, F1, ALT+R" AN
keys M-r
whole "ALT+R again" AUS
keys F1
wait_row 4 "π*2=   6.2831859"

# Save, then a load of a missing file: the box stands over the sheet, which is still there.
line() { printf '%-80s' "$1"; }
blanks() { printf '%*s' "$1" ''; }
sheet_text() { blanks 80; line "1+1="; line "2*3="; printf '\xe3*2=%76s' ''; blanks $((80 * 21)); }
{
  printf 'A'; sheet_text; printf '\r\nA'; sheet_text; printf '\r\n 0 \r\n\x1a'
} > "$WORK/expected.wez"
saved_exactly blatt.wez expected.wez

load fehlt.wez
wait_for "Datei konnte nicht gefunden werden"
expect_row 2 "1+1=   2"
expect_row 3 "2*3=   6"
row 1 | grep -qF -- "$HEADER" || fail "no header bar under the error box"
keys x
wait_gone "Datei konnte nicht gefunden werden"
whole "the failed load"
wait_row 4 "π*2=   6.2831859"
expect_row 2 "1+1=   2"

# Merge a sheet whose display text begins with a date on its first line and has 5+5= below it.
{
  printf 'A'; blanks 160; line "5+5="; blanks $((80 * 22)); printf '\r\n'
  printf 'A'; blanks 80; line "01-02-2026"; line "5+5="; blanks $((80 * 22)); printf '\r\n 0 \r\n\x1a'
} > "$WORK/datum.wez"
keys Home Down Down Down
wait_cursor "0,4"
keys M-F3
wait_for "Daten laden aus angegebener Datei"
keys C-y
keys -l "datum.wez"
keys Enter
wait_row 5 "01-02-2026"
whole "the merge"
keys F1
wait_row 6 "5+5=   10"
expect_row 5 "01-02-2026"
expect_row 4 "π*2=   6.283185958862305"

# Saved again and loaded from a new sheet: the same texts, cell for cell, with their results.
merged_text() {
  blanks 80; line "1+1="; line "2*3="; printf '\xe3*2=%76s' ''
  if [ "$1" = calc ]; then blanks 80; else line "01-02-2026"; fi
  line "5+5="; blanks $((80 * 21 - 76)); blanks 76
}
{
  printf 'A'; merged_text calc | head -c 2084; printf '\r\nA'; merged_text display | head -c 2084
  printf '\r\n 0 \r\n\x1a'
} > "$WORK/expected2.wez"
saved_exactly ende.wez expected2.wez

keys F5
wait_for "Wollen Sie dieses Projekt wirklich verlassen (J/N) ?"
keys J Enter
wait_gone "5+5="
load ende.wez
wait_row 6 "5+5=   10"
whole "loading the merged sheet"
expect_row 5 "01-02-2026"
expect_row 2 "1+1=   2"
expect_row 4 "π*2=   6.283185958862305"

leave_weza
echo "trust ok"

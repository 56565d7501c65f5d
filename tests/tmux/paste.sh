#!/usr/bin/env bash
# Bracketed pastes in a real terminal: 30 lines land line by line in order; commas keep every
# character and one note follows the paste; a paste into the name field ends at its line end and
# saves nothing by itself; the window resized during a paste loses nothing; a paste of 10 MB is
# cut with one box and the program answers on.
. "$(dirname "$0")/lib.sh"
WEZA=$(realpath "$1")

# paste_file FILE: the file's bytes as one bracketed paste.
paste_file() {
  tmux -L "$SOCK" load-buffer -b p "$1"
  tmux -L "$SOCK" paste-buffer -p -d -b p -t t
}
paste_text() {
  printf '%s' "$1" > "$WORK/paste.txt"
  paste_file "$WORK/paste.txt"
}

# sheet_lines FILE FIRST LAST: sheet lines FIRST..LAST of a saved sheet's calculation text,
# trailing blanks dropped.
sheet_lines() {
  head -n 1 "$WORK/$1" | tr -d '\r' | cut -c 2- | fold -w 80 | sed -n "$(($2 + 1)),$(($3 + 1))p" |
    sed 's/ *$//'
}

NAME_FIELD="Daten speichern in angegebener Datei"

# save_as NAME: F2 with its question and name field; the pass after it ends with a note on a
# sheet without tasks, which a key closes.
save_as() {
  keys F2
  wait_for "wirklich speichern"
  keys J Enter
  wait_for "$NAME_FIELD"
  keys -l "$1"
  keys Enter
  wait_file "$1"
  wait_gone "$NAME_FIELD"
  sleep 0.3
  if shows "GLEICHHEITSZEICHEN"; then
    keys Space
    wait_gone "GLEICHHEITSZEICHEN"
  fi
}

start_weza "$WEZA"
past_welcome
paste_text "$(for k in $(seq 30); do echo "Zeile $k"; done)"
wait_row 24 "Zeile 30"
expect_row 2 "Zeile 8"
expect_row 23 "Zeile 29"
wait_cursor "8,23"
save_as dreissig.wez
[ "$(sheet_lines dreissig.wez 1 30)" = "$(for k in $(seq 30); do echo "Zeile $k"; done)" ] ||
  fail "the 30 lines were not saved in order: $(sheet_lines dreissig.wez 1 30)"

# A new sheet; commas as typed ones, the note after the paste.
keys F5
wait_for "wirklich verlassen"
keys J Enter
wait_gone "Zeile"
paste_text "$(printf 'Brot 3,50 EUR\nMilch 1,19')"
wait_for "Der eingefügte Text enthält Kommas."
keys Space
wait_gone "DEZIMALPUNKT"
expect_row 2 "Brot 3,50 EUR"
expect_row 3 "Milch 1,19"

# The name field takes the first line and waits for the user's own Enter.
keys F2
wait_for "wirklich speichern"
keys J Enter
wait_for "$NAME_FIELD"
paste_text "$(printf 'name.wez\nzzz\nyyy')"
wait_for "name.wez"
sleep 0.3
shows "$NAME_FIELD" || fail "the paste submitted the name field"
[ -e "$WORK/name.wez" ] && fail "the paste saved the sheet"
keys Enter
wait_file name.wez
wait_gone "$NAME_FIELD"
wait_for "GLEICHHEITSZEICHEN"
keys Space
wait_gone "GLEICHHEITSZEICHEN"
shows "zzz" && fail "the rest of the paste reached the sheet"
shows "yyy" && fail "the rest of the paste reached the sheet"
expect_row 2 "Brot 3,50 EUR"

# The window shrinks and grows while 300 lines come in.
keys F5
wait_for "wirklich verlassen"
keys J Enter
wait_gone "Brot"
for k in $(seq 300); do echo "Posten $k = $k"; done > "$WORK/lines.txt"
paste_file "$WORK/lines.txt"
for size in "80 24" "100 30" "80 24" "120 40" "80 25"; do
  # shellcheck disable=SC2086
  set -- $size
  tmux -L "$SOCK" resize-window -t t -x "$1" -y "$2"
  sleep 0.05
done
wait_row 23 "Posten 300 = 300" 10  # its last line end goes on to line 301
save_as posten.wez
[ "$(sheet_lines posten.wez 1 300)" = "$(cat "$WORK/lines.txt")" ] ||
  fail "a resize during the paste changed what landed"

# 10 MB: the first 64 KB are typed, the rest is dropped with one box; keys work again after it.
keys F5
wait_for "wirklich verlassen"
keys J Enter
wait_gone "Posten"
perl -e 'print "1+1 =\n" x (10 * 1024 * 1024 / 6)' > "$WORK/big.txt"
paste_file "$WORK/big.txt"
wait_for "Zeichenkette über 64Kbyte Grenze getreten !!!" 60
keys Space
wait_gone "FEHLFUNKTION" 30
keys Home
wait_cursor "0,1"
keys -l "Q"
wait_row 2 "Q+1 ="
keys Escape
after_esc
wait_for "wirklich verlassen"
keys n Enter
wait_gone "wirklich verlassen"
echo "paste ok"

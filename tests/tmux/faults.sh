#!/usr/bin/env bash
# Failing files and devices with the real binary: a save over a file size limit (the old file
# intact, no temporary file), a printer file that is a directory, a FIFO, the endless device zero and a 100 MB
# file as sheets to merge. Each shows its numbered German message, nothing hangs, the sheet stays.
. "$(dirname "$0")/lib.sh"
WEZA=$(realpath "$1")

# box_then_back MESSAGE: the error box shows MESSAGE; a key closes it (the first error of a run
# computes the sheet again) and the sheet is back with its result.
box_then_back() {
  wait_for "FEHLFUNKTION"
  wait_for "$1"
  keys Enter
  wait_gone "FEHLFUNKTION"
  wait_row 2 "behalten 2*21 =   42"
}

begin() {
  past_welcome
  keys -l "behalten 2*21 ="
  keys F1
  wait_row 2 "behalten 2*21 =   42"
}

# A file size limit of 2 KiB: the 4012-byte sheet does not fit.
# The old file is a sheet: a save writes over no other file.
old_sheet() { printf 'Aold\r\nAcontents\r\n 0 \r\n\x1a'; }
old_sheet > "$WORK/alt.wez"
start "cd '$WORK' && ulimit -f 2 && '$WEZA'; echo rc=\$? > rc.txt; sleep 30"
begin
keys F2
wait_for "Wollen Sie dieses Projekt wirklich speichern ? (J/N)"
keys J Enter
wait_for "Daten speichern in angegebener Datei"
keys -l "alt.wez"
keys Enter
box_then_back "Diskette/Festplatte voll"
old_sheet | cmp -s - "$WORK/alt.wez" || fail "the old file changed"
# shellcheck disable=SC2010
ls -a "$WORK" | grep -q '\.weza......$' && fail "temporary save file left"
# The limit ended nothing: weza still runs and takes keys.
[ -e "$WORK/rc.txt" ] && fail "weza ended: $(cat "$WORK/rc.txt")"
keys -l " 1+1 ="
keys F1
wait_row 2 "behalten 2*21 =   42 1+1 =   2"
fresh

# drucker.txt is a directory: the printer cannot be reached.
mkdir "$WORK/drucker.txt"
start_weza "$WEZA"
begin
keys M-F4
box_then_back "Gerätezugriff nicht möglich. Ist Ihr Drucker an ?"

# Hostile sheets merged with ALT+F3 in the same run (later errors: one box, then the editor).
mkfifo "$WORK/rohr"
printf 'A' > "$WORK/gross.wez"
truncate -s 100M "$WORK/gross.wez"
for item in "rohr|Unzulässiger Dateiname" "C:\\dev\\zero|Unzulässiger Dateiname" \
    "gross.wez|Ihr Speicher ist voll !!!" "fehlt.wez|Datei konnte nicht gefunden werden"; do
  name=${item%%|*}
  message=${item#*|}
  keys M-F3
  wait_for "Daten laden aus angegebener Datei"
  # The field offers the last name with the cursor at its start: delete it first.
  for _ in $(seq 12); do keys DC; done
  keys -l "$name"
  wait_for "║$name "
  keys Enter
  wait_for "$message" 5
  keys Enter
  wait_gone "FEHLFUNKTION"
  wait_row 2 "behalten 2*21 =   42"
done
keys Escape
wait_for "wirklich verlassen (J/N) ?"
after_esc
keys J Enter
wait_file after.txt
grep -q "rc=0" "$WORK/rc.txt" || fail "exit status $(cat "$WORK/rc.txt")"
echo "faults ok"

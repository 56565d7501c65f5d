#!/usr/bin/env bash
# The real binary on special printers and ending signals: a printer file that is a FIFO nobody
# reads and printer commands (WEZA_PRINTER) that work, fail or hang, and get no descriptor of
# the program but the standard three; every signal whose default
# action ends the process leaves the terminal as it was; SIGHUP and SIGTERM with unsaved work
# write it to a .save sheet file, byte for byte what a save writes, which F3 loads again.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/signals_lib.sh"
WEZA=$(realpath "$1")

begin() {
  past_welcome
  keys -l "behalten 2*21 ="
  keys F1
  wait_row 2 "behalten 2*21 =   42"
}

# print_refused [seconds]: ALT+F4 shows the printer error box; a key closes it and the sheet is
# back; then weza is left as usual.
print_refused() {
  keys M-F4
  wait_for "Gerätezugriff nicht möglich. Ist Ihr Drucker an ?" "${1:-5}"
  keys Enter
  wait_gone "FEHLFUNKTION"
  wait_row 2 "behalten 2*21 ="
  leave_weza
}

# drucker.txt is a FIFO without a reader: the printout is refused at once, nothing waits.
fresh
mkfifo "$WORK/drucker.txt"
start_weza "$WEZA"
begin
print_refused
rm "$WORK/drucker.txt"

# WEZA_PRINTER: the printout goes to the command; a failing command and one that hangs are a
# printer that is not there (the hanging one after a few seconds, and it is gone afterwards).
fresh
export WEZA_PRINTER="cat > '$WORK/gedruckt.txt'"
start_weza "$WEZA"
begin
keys M-F4
wait_file gedruckt.txt
for _ in $(seq 40); do grep -q "behalten 2\*21 =  42" "$WORK/gedruckt.txt" && break; sleep 0.05; done
grep -q "behalten 2\*21 =  42" "$WORK/gedruckt.txt" || fail "the printout did not reach the command"
[ -e "$WORK/drucker.txt" ] && fail "drucker.txt written although WEZA_PRINTER is set"
leave_weza

# The command gets its input and the two outputs and no other descriptor: not the terminal, the
# signal pipe or the /dev/null its outputs go to. It reads the printout, then ls lists its own
# descriptors: the three it was given, and 3, on which it reads that list.
fresh
export WEZA_PRINTER="cat > /dev/null; ls /proc/self/fd > '$WORK/fds.tmp'; mv '$WORK/fds.tmp' '$WORK/fds.txt'"
start_weza "$WEZA"
begin
keys M-F4
wait_file fds.txt
[ "$(tr '\n' ' ' < "$WORK/fds.txt")" = "0 1 2 3 " ] ||
  fail "the printer command got descriptors besides 0, 1, 2: $(tr '\n' ' ' < "$WORK/fds.txt")"
leave_weza

fresh
export WEZA_PRINTER="exit 1"
start_weza "$WEZA"
begin
print_refused

fresh
export WEZA_PRINTER="echo \$\$ > '$WORK/hangs.pid'; exec sleep 120"
start_weza "$WEZA"
begin
print_refused 10
kill -0 "$(cat "$WORK/hangs.pid")" 2>/dev/null && fail "the hanging printer command still runs"
unset WEZA_PRINTER

# Every ending signal restores the terminal (stty -g before and after equal, main screen, cursor,
# mouse modes off, nothing left for the shell).
for sig in USR1 USR2 ALRM PIPE XCPU XFSZ VTALRM PROF TRAP SYS TERM HUP INT QUIT; do
  fresh
  start_watched "$WEZA"
  to_state editing
  kill -"$sig" "$(weza_pid)"
  expect_restored "$sig" "while editing"
  rm -f "$WORK"/weza.save* "$WORK"/core*
done

# SIGHUP and SIGTERM with unsaved work: the sheet goes to weza.save (then weza.save.1, as the
# first is not overwritten), the farewell on stderr names it, and it is the sheet file a save
# writes.
write_sheet "$WORK/erwartet.wez" "7+8 ="
expected_name=weza.save
for sig in HUP TERM; do
  fresh
  start "cd '$WORK' && stty -g > before.txt; '$WEZA' 2> err.txt; echo rc=\$? > rc.txt; stty -g > after.txt; echo done > done.txt; sleep 30"
  past_welcome
  keys -l "7+8 ="
  keys F1
  wait_row 2 "7+8 =   15"
  kill -"$sig" "$(weza_pid)"
  wait_file done.txt 10
  grep -q "rc=$(( 128 + $(kill -l "$sig") ))" "$WORK/rc.txt" || fail "exit status after SIG$sig: $(cat "$WORK/rc.txt")"
  cmp -s "$WORK/before.txt" "$WORK/after.txt" || fail "stty settings differ after SIG$sig"
  [ -e "$WORK/$expected_name" ] || fail "no $expected_name after SIG$sig: $(ls -a "$WORK")"
  cmp "$WORK/erwartet.wez" "$WORK/$expected_name" || fail "$expected_name is not the sheet file"
  grep -qF "$WORK/$expected_name" "$WORK/err.txt" || fail "the farewell does not name the file: $(cat "$WORK/err.txt")"
  # shellcheck disable=SC2010
  if ls -a "$WORK" | grep -q '\.weza......$'; then fail "temporary file left after SIG$sig"; fi
  expected_name=weza.save.1
done

# The .save file loads again with F3 and computes.
fresh
start_weza "$WEZA"
past_welcome
keys F3
wait_for "Wollen Sie jetzt ein Projekt wirklich laden ? (J/N)"
keys J Enter
wait_for "Daten laden aus angegebener Datei"
keys -l "weza.save"
keys Enter
wait_row 2 "7+8 =   15"
leave_weza

# A named sheet changed after its save: blatt.wez.save beside it; a sheet saved and left
# unchanged writes nothing.
fresh
rm -f "$WORK"/weza.save*
start "cd '$WORK' && '$WEZA' 2> err.txt; echo rc=\$? > rc.txt; echo done > done.txt; sleep 30"
to_state save
wait_file blatt.wez
wait_row 2 "7+8 =   15"
kill -TERM "$(weza_pid)"
wait_file done.txt 10
# shellcheck disable=SC2012
[ -z "$(ls "$WORK" | grep '\.save')" ] || fail "a .save file for a saved sheet: $(ls "$WORK")"
[ ! -s "$WORK/err.txt" ] || fail "a farewell for a saved sheet: $(cat "$WORK/err.txt")"

fresh
rm -f "$WORK/done.txt"
start "cd '$WORK' && '$WEZA' 2> err.txt; echo rc=\$? > rc.txt; echo done > done.txt; sleep 30"
to_state save
wait_row 2 "7+8 =   15"
keys -l " 1"
kill -HUP "$(weza_pid)"
wait_file done.txt 10
[ -e "$WORK/blatt.wez.save" ] || fail "no blatt.wez.save: $(ls "$WORK")"
grep -qF "$WORK/blatt.wez.save" "$WORK/err.txt" || fail "the farewell does not name blatt.wez.save"
echo "hang-up and devices ok"

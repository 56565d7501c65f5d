#!/usr/bin/env bash
# The first journey with the real binary: start, welcome, type, leave; the terminal comes back
# exactly as it was, its settings and every mode tmux keeps.
. "$(dirname "$0")/lib.sh"
WEZA=$1

start_paused "stty -g > before.txt; '$WEZA'; echo rc=\$? > rc.txt; stty -g > after.txt; sleep 30"
wait_for "wünscht einen guten Tag"
[ "$(info '#{alternate_on}')" = 1 ] || fail "alternate screen not on"
keys x
wait_for "RECHNEN SPEICHERN LADEN"
row 1 | grep -q "ZEILE 1" || fail "line number field"
row 25 | grep -q "RUNDEN IST AUS" || fail "status line"
[ "$(info '#{cursor_x},#{cursor_y}')" = "0,1" ] || fail "cursor not at row 2, column 1: $(info '#{cursor_x},#{cursor_y}')"
keys -l "Summe 3+4 ="
wait_for "Summe 3+4 ="
[ "$(info '#{cursor_x},#{cursor_y}')" = "11,1" ] || fail "cursor after typing"
keys F1
wait_for "Summe 3+4 =   7"
keys Escape
wait_for "Wollen Sie W E Z wirklich verlassen (J/N) ?"
after_esc
keys J Enter
wait_until 5 test -f "$WORK/after.txt" || fail "weza did not end"
grep -q "rc=0" "$WORK/rc.txt" || fail "exit status $(cat "$WORK/rc.txt")"
cmp -s "$WORK/before.txt" "$WORK/after.txt" || fail "stty settings differ"
[ "$(info '#{alternate_on}')" = 0 ] || fail "alternate screen still on"
[ "$(info '#{cursor_flag}')" = 1 ] || fail "cursor hidden"
[ "$(info '#{mouse_any_flag}')" = 0 ] || fail "mouse reporting still on"
expect_modes "$MODES_BEFORE" "after leaving"
screen | grep -q "Schade .... bis bald !" || fail "farewell line missing"
echo "journey ok"

#!/usr/bin/env bash
# A sheet named on the command line: weza some.wez shows it loaded and computed; a name that
# does not exist yet gives an empty sheet that F2 saves under that name.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/pty_lib.sh"
WEZA=$(realpath "$1")
WEZ=$(realpath "$2")

write_sheet "$WORK/some.wez" "Miete" "2*(3+4) =" "10/4 ="
start_logged -- "$WEZA" some.wez
past_welcome
wait_row 3 "2*(3+4) =   14"
wait_row 4 "10/4 =   2.5"
expect_row 2 "Miete"
leave_weza

# The single-precision edition takes the same file (and options before the file).
start_logged -- "$WEZ" --no-mouse some.wez
past_welcome
wait_row 3 "2*(3+4) =   14"
leave_weza

# A new file: nothing is written until F2, which offers the name from the command line.
start_logged -- "$WEZA" -- neu.wez
past_welcome
expect_row 2 ""
[ -e "$WORK/neu.wez" ] && fail "neu.wez was written before saving"
keys -l "6*7 ="
keys F1
wait_row 2 "6*7 =   42"
keys F2
wait_for "(J/N)"
keys J Enter
wait_for "neu.wez"
keys Enter
wait_file neu.wez
grep -qaF "6*7 =" "$WORK/neu.wez" || fail "neu.wez does not hold the task"
leave_weza
echo "start file ok"

#!/usr/bin/env bash
# A stop from outside: kill -STOP from another shell, a stop that no program can catch, then "fg"
# at the shell's prompt, a SIGCONT without a SIGTSTP before it. Meanwhile the shell has put its
# own settings back and written over the sheet; after "fg" weza is in raw mode with its own
# terminal modes again, shows the sheet as it was, and the next keys land on it. Leaving then
# gives the shell its settings and modes as they were before the start.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/signals_lib.sh"
WEZA=$(realpath "$1")

stopped() { ps -o stat= -p "$1" | grep -q T; }
running() { ! stopped "$1"; }

start_job_shell
tty=$(info '#{pane_tty}')
keys -l "'$WEZA'"
keys Enter
to_state editing
sheet=$(screen)
cursor=$(cursor)
program_modes=$(pane_modes)
program_settings=$(stty -g -F "$tty")
pid=$(weza_pid)

kill -STOP "$pid"
wait_until 3 stopped "$pid" || fail "weza is not stopped"
wait_for "prompt>"
keys -l "echo the shell writes over the sheet"
keys Enter
wait_for "the shell writes over the sheet"
keys -l "fg"
keys Enter
wait_until 3 running "$pid" || fail "weza does not run again after fg"
wait_until 5 screen_is "$sheet" || fail "the sheet is not shown again after fg"
wait_cursor "$cursor"
expect_modes "$program_modes" "after fg"
[ "$(stty -g -F "$tty")" = "$program_settings" ] ||
  fail "not in the program's raw mode after fg: $(stty -a -F "$tty" | tr '\n' ' ')"
# Keys land on the sheet at once, without a line end.
keys -l " 2*3 ="
keys F1
wait_row 2 "7+8 =   15 2*3 =   6"

# Leaving: the shell's settings and modes as before the start.
keys Escape
wait_for "Wollen Sie W E Z wirklich verlassen (J/N) ?"
after_esc
keys J Enter
wait_until 5 process_gone "$pid" || fail "weza did not end"
wait_for "prompt>"
keys -l "stty -g > '$WORK/after.txt'"
keys Enter
wait_file after.txt
cmp -s "$WORK/before.txt" "$WORK/after.txt" || fail "stty settings differ after leaving"
expect_modes "$shell_modes" "after leaving"
echo "stop from outside ok"

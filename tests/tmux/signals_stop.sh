#!/usr/bin/env bash
# SIGTSTP leaves the program's screen for the shell's, with the terminal restored: the shell's
# settings and every mode tmux keeps as they were before the start; "fg" at the shell's prompt
# (SIGCONT) brings the same screen and the program's modes back, and editing goes on. The pane runs an
# interactive shell, so that weza is a job the shell can stop and continue as for a person.
# Then the pane is killed outright: weza, whose terminal went away, ends by itself.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/signals_lib.sh"
WEZA=$(realpath "$1")

start_job_shell
keys -l "'$WEZA'"
keys Enter
to_state editing
for where in editing menu; do
  if [ "$where" = menu ]; then
    keys M-F1
    wait_row 1 "Datei      Zeilen    Funktionen    Weiteres     Quit"
  fi
  sheet=$(screen)
  cursor=$(info '#{cursor_x},#{cursor_y}')
  program_modes=$(pane_modes)
  pid=$(weza_pid)
  kill -TSTP "$pid"
  wait_until 3 alt_screen_off || fail "alternate screen still on while stopped ($where)"
  [ "$(info '#{cursor_flag}')" = 1 ] || fail "cursor hidden while stopped ($where)"
  [ "$(info '#{mouse_any_flag}#{mouse_button_flag}#{mouse_sgr_flag}')" = 000 ] ||
    fail "mouse reporting on while stopped ($where)"
  ps -o stat= -p "$pid" | grep -q T || fail "weza is not stopped ($where)"
  wait_for "prompt>"
  expect_modes "$shell_modes" "while stopped ($where)"
  rm -f "$WORK/stopped.txt"
  keys -l "stty -g > '$WORK/stopped.txt'"
  keys Enter
  wait_file stopped.txt
  cmp -s "$WORK/before.txt" "$WORK/stopped.txt" || fail "stty settings differ while stopped ($where)"
  keys -l "fg"
  keys Enter
  wait_until 3 screen_is "$sheet" || fail "the screen differs after fg ($where)"
  [ "$(info '#{alternate_on}')" = 1 ] || fail "alternate screen not back after fg ($where)"
  wait_cursor "$cursor"
  expect_modes "$program_modes" "after fg ($where)"
  if [ "$where" = editing ]; then
    # Editing goes on where it stopped.
    keys -l " 2*3 ="
    keys F1
    wait_row 2 "7+8 =   15 2*3 =   6"
  fi
done

# The terminal goes away: the pane and its tty are gone, weza ends by itself.
pid=$(weza_pid)
tmux -L "$SOCK" kill-pane -t t
if ! wait_until 5 process_gone "$pid"; then
  kill -9 "$pid"
  echo "FAIL: weza still runs after its terminal went away" >&2
  exit 1
fi
echo "stop and continue ok"

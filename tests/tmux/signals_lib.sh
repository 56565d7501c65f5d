#!/usr/bin/env bash
# Helpers for the signal journeys (sourced after lib.sh; lib.sh itself is not a test).
# start_watched WEZA: runs weza in the pane and, after it ends, keeps its exit status, the tty
# settings, and whatever bytes were still waiting on the terminal (replies a terminal sent that
# weza left for the shell), read with a short timeout.
start_watched() {
  start_paused "cd '$WORK' && stty -g > before.txt; '$1'; echo rc=\$? > rc.txt; stty -g > after.txt; stty -icanon min 0 time 3; dd bs=4096 count=1 2>/dev/null > left.bin; stty \$(cat before.txt); echo done > done.txt; sleep 30"
}

# start_job_shell: an interactive bash with job control in the pane, a prompt of "prompt> ",
# its tty settings kept in before.txt and its pane's modes in shell_modes, for the journeys that
# stop weza and give the terminal back to the shell.
start_job_shell() {
  start "env -i PATH=/usr/bin:/bin TERM=screen HOME='$WORK' PS1='prompt> ' bash --norc --noprofile -i"
  wait_for "prompt>"
  keys -l "stty -g > '$WORK/before.txt'; clear"
  keys Enter
  wait_file before.txt
  wait_for "prompt>"
  shell_modes=$(pane_modes)
}

# weza_pid: the pid of the weza that the pane's shell runs.
weza_pid() {
  local shell_pid
  shell_pid=$(info '#{pane_pid}')
  wait_until 2 pgrep -P "$shell_pid" -x weza >/dev/null || fail "no weza process under the pane's shell $shell_pid"
  pgrep -P "$shell_pid" -x weza
}

# expect_restored SIGNAL WHERE: weza ended by the signal; the terminal is as it was before.
expect_restored() {
  local sig=$1 where=$2
  wait_file done.txt 10
  grep -q "rc=$(( 128 + $(kill -l "$sig") ))" "$WORK/rc.txt" ||
    fail "exit status after SIG$sig $where: $(cat "$WORK/rc.txt")"
  cmp -s "$WORK/before.txt" "$WORK/after.txt" || fail "stty settings differ after SIG$sig $where"
  [ "$(info '#{alternate_on}')" = 0 ] || fail "alternate screen still on after SIG$sig $where"
  [ "$(info '#{cursor_flag}')" = 1 ] || fail "cursor hidden after SIG$sig $where"
  [ "$(info '#{mouse_any_flag}#{mouse_button_flag}#{mouse_standard_flag}#{mouse_sgr_flag}#{mouse_utf8_flag}')" = 00000 ] ||
    fail "mouse reporting still on after SIG$sig $where"
  [ "$(info '#{keypad_cursor_flag}')" = 0 ] || fail "cursor keys still in application mode after SIG$sig $where"
  expect_modes "$MODES_BEFORE" "after SIG$sig $where"
  [ ! -s "$WORK/left.bin" ] || fail "bytes left for the shell after SIG$sig $where: $(od -An -c "$WORK/left.bin")"
  # shellcheck disable=SC2010
  if ls -a "$WORK" | grep -q '\.weza......$'; then fail "temporary save file left after SIG$sig $where"; fi
  return 0
}

# to_state STATE: from the welcome screen to editing, the main menu, the save dialog, or a save
# just sent.
to_state() {
  past_welcome
  keys -l "7+8 ="
  keys F1
  wait_row 2 "7+8 =   15"
  case "$1" in
    editing) ;;
    menu)
      keys M-F1
      wait_row 1 "Datei      Zeilen    Funktionen    Weiteres     Quit"
      ;;
    dialog)
      keys F2
      wait_for "Wollen Sie dieses Projekt wirklich speichern ? (J/N)"
      keys J Enter
      wait_for "Daten speichern in angegebener Datei"
      ;;
    save)
      keys F2
      wait_for "Wollen Sie dieses Projekt wirklich speichern ? (J/N)"
      keys J Enter
      wait_for "Daten speichern in angegebener Datei"
      keys -l "blatt.wez"
      keys Enter
      ;;
  esac
}

#!/usr/bin/env bash
# Every ending signal while the sheet is edited and while the main menu is open: weza ends with
# the signal's status and leaves the terminal as it found it (main screen, cursor visible, every
# mouse mode off, the same tty settings, no reply bytes waiting for the shell).
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/signals_lib.sh"
WEZA=$(realpath "$1")

for where in editing menu; do
  for sig in TERM HUP INT QUIT SEGV ABRT; do
    fresh
    start_watched "$WEZA"
    to_state "$where"
    kill -"$sig" "$(weza_pid)"
    expect_restored "$sig" "while $where"
  done
done
echo "signals ok"

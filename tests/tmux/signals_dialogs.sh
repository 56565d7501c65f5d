#!/usr/bin/env bash
# Every ending signal inside the save dialog and just as a save is sent: the terminal is restored
# as after any signal, and no temporary save file (.NAME.wezaXXXXXX) is left beside the sheet.
. "$(dirname "$0")/lib.sh"
. "$(dirname "$0")/signals_lib.sh"
WEZA=$(realpath "$1")

for where in dialog save; do
  for sig in TERM HUP INT QUIT SEGV ABRT; do
    fresh
    rm -f "$WORK/blatt.wez"
    start_watched "$WEZA"
    to_state "$where"
    kill -"$sig" "$(weza_pid)"
    expect_restored "$sig" "in the $where"
    # A save that finished before the signal left the whole file, nothing less.
    if [ -e "$WORK/blatt.wez" ]; then
      [ "$(stat -c %s "$WORK/blatt.wez")" = 4012 ] || fail "a partial sheet file after SIG$sig"
    fi
  done
done
echo "signals in dialogs ok"

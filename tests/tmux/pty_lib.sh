# Helpers for the journeys that read what weza writes to its terminal (source after lib.sh).
#
# start_logged [VAR=VALUE]... -- PROGRAM [ARG]...: like start_weza, but with arguments and an
# environment, and every byte the program writes to the pane is kept in $PTY_LOG. The program
# waits for the log to be attached first, so that even its first bytes (the mode set-up) are in it.
PTY_LOG="$WORK/pty.log"

start_logged() {
  local envs=() arg
  while [ $# -gt 0 ] && [ "$1" != "--" ]; do envs+=("$1"); shift; done
  shift
  rm -f "$WORK/go" "$WORK/rc.txt" "$WORK/after.txt" "$WORK/weza.pid" "$PTY_LOG"
  {
    echo '#!/bin/sh'
    echo "while [ ! -e '$WORK/go' ]; do sleep 0.02; done"
    printf 'exec env'
    for arg in "${envs[@]}" "$@"; do printf " '%s'" "$arg"; done
    echo
  } > "$WORK/run.sh"
  chmod +x "$WORK/run.sh"
  # A second start keeps the server alive: killing its last session would end it, and a new
  # session could then reach the server while it is still going away.
  if tmux -L "$SOCK" has-session -t t 2>/dev/null; then
    tmux -L "$SOCK" rename-session -t t old
    start_weza "$WORK/run.sh"
    tmux -L "$SOCK" kill-session -t old
  else
    start_weza "$WORK/run.sh"
  fi
  tmux -L "$SOCK" pipe-pane -t t -O "cat >> '$PTY_LOG'"
  touch "$WORK/go"
}

# logged "bytes": whether the program has written these bytes (printf escapes allowed).
logged() {
  local want
  want=$(printf '%b' "$1")
  grep -qaF -- "$want" "$PTY_LOG"
}

# clipboard_texts: every text the program offered with OSC 52, decoded, one per line ("|"
# standing for a newline inside a text).
clipboard_texts() {
  perl -0777 -ne 'while (/\e\]52;c;([A-Za-z0-9+\/=]*)(?:\a|\e\\)/g) { print "$1\n" }' "$PTY_LOG" |
    while read -r b64; do printf '%s' "$b64" | base64 -d | tr '\n' '|'; echo; done
}

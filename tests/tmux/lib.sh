# Helpers for the real-terminal journeys: a private tmux server per test, 80x25, short escape time.
set -euo pipefail

command -v tmux >/dev/null || { echo "tmux is missing: apt-get install tmux" >&2; exit 1; }

SOCK="weza-test-$$-$RANDOM"
WORK=$(mktemp -d)
CONF="$WORK/tmux.conf"
printf 'set -g escape-time 10\nset -g status off\nset -g history-limit 0\n' > "$CONF"
cleanup() {
  tmux -L "$SOCK" kill-server 2>/dev/null || true
  rm -rf "$WORK"
}
trap cleanup EXIT

fail() {
  echo "FAIL: $*" >&2
  echo "--- screen ---" >&2
  tmux -L "$SOCK" capture-pane -p -t t >&2 || true
  exit 1
}

# start "command": runs command in a fresh 80x25 session named t, in $WORK.
start() {
  tmux -L "$SOCK" -f "$CONF" new-session -d -s t -x 80 -y 25 -c "$WORK" "$1"
}

screen() { tmux -L "$SOCK" capture-pane -p -t t; }
screen_e() { tmux -L "$SOCK" capture-pane -p -e -t t; }
row() { screen | sed -n "${1}p"; }
info() { tmux -L "$SOCK" display -p -t t "$1"; }
keys() { tmux -L "$SOCK" send-keys -t t "$@"; }

# wait_for "text" [seconds]: until the screen shows text.
wait_for() {
  local limit=$(( ${2:-5} * 20 ))
  for _ in $(seq "$limit"); do
    screen | grep -qF -- "$1" && return 0
    sleep 0.05
  done
  fail "did not see: $1"
}

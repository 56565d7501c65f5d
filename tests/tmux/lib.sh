# shellcheck shell=bash
# Helpers for the real-terminal journeys: a private tmux server per test, 80x25, short escape time.
set -euo pipefail

command -v tmux >/dev/null || { echo "tmux is missing: apt-get install tmux" >&2; exit 1; }

WORK=$(mktemp -d)
CONF="$WORK/tmux.conf"
printf 'set -g escape-time 10\nset -g status off\nset -g history-limit 0\n' > "$CONF"
# The servers' sockets live in $WORK, so that removing it at the end leaves none behind.
export TMUX_TMPDIR="$WORK"
SOCK="weza-test-$$-$RANDOM"
cleanup() {
  local sock
  for sock in "$WORK"/tmux-*/*; do
    if [ -S "$sock" ]; then tmux -S "$sock" kill-server 2>/dev/null || true; fi
  done
  # A weza that the end of its server hung up may still be writing its .save here: the folder
  # goes once it is done.
  local tries
  for tries in $(seq 30); do
    rm -rf "$WORK" 2>/dev/null && return 0
    sleep 0.1
  done
  rm -rf "$WORK" || true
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

# wait_until SECONDS COMMAND [ARG...]: runs COMMAND every 50 ms until it succeeds (status 0) or
# SECONDS (whole seconds) have gone by; then it fails with COMMAND's last status. Every wait of
# the journeys is one of these.
wait_until() {
  local limit=$(( $1 * 20 ))
  shift
  for _ in $(seq "$limit"); do
    "$@" && return 0
    sleep 0.05
  done
  "$@"
}

shows() { screen | grep -qF -- "$1"; }
hides() { ! shows "$1"; }
row_shows() { row "$1" | grep -qF -- "$2"; }
cursor() { info '#{cursor_x},#{cursor_y}'; }
cursor_at() { [ "$(cursor)" = "$1" ]; }
screen_is() { [ "$(screen)" = "$1" ]; }
alt_screen_off() { [ "$(info '#{alternate_on}')" = 0 ]; }

# pane_modes: the pane's terminal modes as tmux keeps them, one name=value a flag: the screen,
# the cursor, insert and wrap, the keypad, every mouse mode and the scroll region.
pane_modes() {
  local flag format=""
  for flag in alternate_on cursor_flag insert_flag wrap_flag origin_flag keypad_cursor_flag \
    keypad_flag mouse_any_flag mouse_all_flag mouse_standard_flag mouse_button_flag \
    mouse_sgr_flag mouse_utf8_flag scroll_region_upper scroll_region_lower; do
    format+="$flag=#{$flag} "
  done
  info "${format% }"
}

# expect_modes MODES WHERE: the pane's modes are MODES (as pane_modes printed them); else the
# flags that differ, as "flag=expected>got".
expect_modes() {
  local got want have flag differ=""
  got=$(pane_modes)
  [ "$got" = "$1" ] && return 0
  for want in $1; do
    flag=${want%%=*}
    for have in $got; do
      if [ "${have%%=*}" = "$flag" ] && [ "$have" != "$want" ]; then differ+=" $want>${have#*=}"; fi
    done
  done
  fail "terminal modes $2 differ:$differ"
}
process_gone() { ! kill -0 "$1" 2>/dev/null; }

# wait_for "text" [seconds]: until the screen shows text.
wait_for() { wait_until "${2:-5}" shows "$1" || fail "did not see: $1"; }

# wait_gone "text" [seconds]: until the screen no longer shows text.
wait_gone() { wait_until "${2:-5}" hides "$1" || fail "still see: $1"; }

# wait_row N "text" [seconds]: until screen row N (1-based) holds text.
wait_row() {
  wait_until "${3:-5}" row_shows "$1" "$2" || fail "row $1 did not show: $2 (it shows: $(row "$1"))"
}

# menu_bar_then_back: the main menu stands at the top with its first box whole; Quit, Zurück
# closes it again.
menu_bar_then_back() {
  wait_row 1 "Datei      Zeilen    Funktionen    Weiteres     Quit"
  wait_row 3 "Speichern    /  F2"
  keys Q
  wait_for "Zurück"
  keys z
  wait_gone "Zurück"
}

# wait_cursor "x,y" [seconds]: until the cursor stands there (tmux counts from 0).
wait_cursor() { wait_until "${2:-5}" cursor_at "$1" || fail "cursor not at $1 but at $(cursor)"; }

# fresh: a new server for the next run of a journey. A server that is still going away would
# take a new session on its socket down with it ("server exited unexpectedly"), so every run
# gets a socket of its own; the files of the last run go.
fresh() {
  tmux -L "$SOCK" kill-server 2>/dev/null || true
  rm -f "$WORK/tmux-$(id -u)/$SOCK"
  SOCK="weza-test-$$-$RANDOM-$RANDOM"
  rm -f "$WORK"/before.txt "$WORK"/after.txt "$WORK"/rc.txt "$WORK"/left.bin "$WORK"/done.txt \
    "$WORK"/weza.pid "$WORK"/go.pane
}

# expect_row N "text": screen row N is exactly text (tmux drops the trailing blanks).
expect_row() {
  local got
  got=$(row "$1")
  [ "$got" = "$2" ] || fail "row $1 is '$got', expected '$2'"
}

# after_esc: weza reads a lone Esc only after its escape wait; a key sent sooner would be taken
# as part of an escape sequence.
after_esc() { sleep 0.1; }

# colours ROW COL: the SGR colours of one cell as "fg/bg" (30-37, 90-97, 40-47, 100-107,
# "5:n" for a 256-colour index, "d" for the default), read from capture-pane -e.
colours() {
  screen_e | perl -CS -e '
    my ($row, $col) = @ARGV;
    my ($fg, $bg) = ("d", "d");
    my $r = 0;
    while (my $line = <STDIN>) {
      $r++;
      chomp $line;
      my $c = 0;
      while (length $line) {
        if ($line =~ s/^\e\[([0-9;:]*)m//) {
          my @p = split /[;:]/, $1;
          @p = (0) unless @p;
          while (@p) {
            my $p = shift @p;
            if ($p eq "" || $p == 0) { ($fg, $bg) = ("d", "d") }
            elsif (($p >= 30 && $p <= 37) || ($p >= 90 && $p <= 97)) { $fg = $p }
            elsif ($p == 39) { $fg = "d" }
            elsif (($p >= 40 && $p <= 47) || ($p >= 100 && $p <= 107)) { $bg = $p }
            elsif ($p == 49) { $bg = "d" }
            elsif ($p == 38 || $p == 48) {
              my $kind = shift @p;
              my $v = $kind == 5 ? "5:" . shift(@p) : "2:" . join(",", splice(@p, 0, 3));
              if ($p == 38) { $fg = $v } else { $bg = $v }
            }
          }
          next;
        }
        next if $line =~ s/^\e[^a-zA-Z]*[a-zA-Z]//;
        $line =~ s/^.//s;
        $c++;
        if ($r == $row && $c == $col) { print "$fg/$bg\n"; exit 0 }
      }
      if ($r == $row) { print "$fg/$bg\n"; exit 0 }
    }
    print "none\n";
  ' "$1" "$2"
}

# colours_are ROW COL "fg/bg": whether one cell has these colours (for wait_until).
colours_are() { [ "$(colours "$1" "$2")" = "$3" ]; }

# expect_colours ROW COL "fg/bg": one cell has these colours.
expect_colours() {
  local got
  got=$(colours "$1" "$2")
  [ "$got" = "$3" ] || fail "cell row $1, column $2 has colours $got, expected $3"
}

# start_paused "command": runs command in a fresh pane (see start) once the pane's modes before
# it are kept in MODES_BEFORE, so that they can be compared with the modes it leaves.
start_paused() {
  rm -f "$WORK/go.pane"
  start "while [ ! -e '$WORK/go.pane' ]; do sleep 0.02; done; $1"
  MODES_BEFORE=$(pane_modes)
  touch "$WORK/go.pane"
}

# start_weza WEZA [DIR]: runs weza in the pane (in DIR, default $WORK), keeping the tty settings
# and terminal modes before (MODES_BEFORE), the settings after, weza's pid (weza.pid) and its
# exit status (rc.txt) in $WORK; the pane lingers so that the shell's screen can be read
# afterwards.
start_weza() {
  start_paused "cd '${2:-$WORK}' && stty -g > '$WORK/before.txt'; sh -c 'echo \$\$ > \"\$1\"; exec \"\$2\"' sh '$WORK/weza.pid' '$1'; echo rc=\$? > '$WORK/rc.txt'; stty -g > '$WORK/after.txt'; sleep 30"
}

# weza_pid: the pid of the weza that start_weza started.
weza_pid() {
  wait_until 5 test -s "$WORK/weza.pid" || fail "weza's pid was not written"
  cat "$WORK/weza.pid"
}

# past_welcome: waits for the welcome screen, dismisses it and waits for the sheet.
past_welcome() {
  wait_for "wünscht einen guten Tag"
  keys x
  wait_for "RECHNEN SPEICHERN LADEN"
}

# wait_file NAME [seconds]: until $WORK/NAME exists.
wait_file() { wait_until "${2:-5}" test -e "$WORK/$1" || fail "no file $1"; }

# write_sheet FILE ROW...: a sheet file of 25 sheet lines whose lines 1, 2, ... hold the given
# texts in both sheet texts (texts without commas: those differ between the two lines).
write_sheet() {
  local file=$1 body
  shift
  body=$(printf '%80s' ''; for r in "$@"; do printf '%-80s' "$r"; done; printf '%*s' $(( 80 * (24 - $#) )) '')
  printf 'A%s\r\nA%s\r\n 0 \r\n\x1a' "$body" "$body" > "$file"
}

# A test stopped from outside (ctest's timeout, Ctrl+C) still removes its server and directory.
trap 'exit 129' HUP
trap 'exit 130' INT
trap 'exit 143' TERM

# mouse B COL ROW [M|m]: one SGR mouse report as the terminal sends it (M press or motion, m
# release); B 0 left, 2 right, 35 motion without a button; COL and ROW count from 1.
mouse() {
  local bytes
  bytes=$(printf '\033[<%s;%s;%s%s' "$1" "$2" "$3" "${4:-M}" | od -An -tx1)
  # shellcheck disable=SC2086
  tmux -L "$SOCK" send-keys -t t -H $bytes
}

# click B COL ROW: a press and, a moment later as from a hand, its release.
click() {
  mouse "$1" "$2" "$3" M
  sleep 0.1
  mouse "$1" "$2" "$3" m
}

# leave_weza: Esc, J, Enter; the program ends with status 0 (the session writes rc.txt and
# after.txt once it has), and the pane has the settings and modes it had before the start.
leave_weza() {
  keys Escape
  wait_for "Wollen Sie W E Z wirklich verlassen (J/N) ?"
  after_esc
  keys J Enter
  wait_file after.txt
  grep -q "rc=0" "$WORK/rc.txt" || fail "exit status $(cat "$WORK/rc.txt")"
  cmp -s "$WORK/before.txt" "$WORK/after.txt" || fail "stty settings differ after leaving"
  expect_modes "$MODES_BEFORE" "after leaving"
}

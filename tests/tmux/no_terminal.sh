#!/usr/bin/env bash
# Starts where the terminal front cannot have a terminal: every one ends with the program's own
# message and status 1, never with an uncaught exception. setsid leaves weza without a
# controlling terminal although its standard input is the pane's tty (/dev/tty cannot be
# opened); standard input and output redirected from and to files; a terminal that refuses
# the termios; the terminal gone while the welcome screen shows. With only standard output in a
# file, weza runs on its terminal as usual and the farewell goes to the file.
. "$(dirname "$0")/lib.sh"
WEZA=$(realpath "$1")

# run_in_pane NAME "command": runs command in a fresh pane (standard error to NAME.err), keeps
# its exit status in NAME.rc.
run_in_pane() {
  fresh
  rm -f "$WORK/$1.rc" "$WORK/$1.err"
  start "cd '$WORK' && $2 2> '$WORK/$1.err'; echo \$? > '$WORK/$1.rc'; sleep 30"
  wait_file "$1.rc" 10
}

# expect_message NAME TEXT: status 1 and exactly TEXT on standard error.
expect_message() {
  local rc err
  rc=$(cat "$WORK/$1.rc")
  err=$(cat "$WORK/$1.err")
  [ "$rc" = 1 ] || fail "$1: exit status $rc, expected 1; stderr: $err"
  [ "$err" = "$2" ] || fail "$1: stderr is '$err', expected '$2'"
}

write_sheet "$WORK/blatt.wez" "1+1 ="
no_tty="WEZA braucht ein Terminal."
not_stdin="weza: die Standardeingabe ist kein Terminal; bitte in einem Terminal starten"

run_in_pane setsid "LANG=de_DE.UTF-8 setsid -w '$WEZA'"
expect_message setsid "$no_tty"
run_in_pane setsid_file_out "LANG=de_DE.UTF-8 setsid -w '$WEZA' blatt.wez > out.txt"
expect_message setsid_file_out "$no_tty"
[ ! -s "$WORK/out.txt" ] || fail "setsid_file_out: standard output got: $(cat "$WORK/out.txt")"
run_in_pane file_in "LANG=de_DE.UTF-8 '$WEZA' < blatt.wez"
expect_message file_in "$not_stdin"
run_in_pane file_in_out "LANG=de_DE.UTF-8 '$WEZA' blatt.wez < blatt.wez > out.txt"
expect_message file_in_out "$not_stdin"
run_in_pane setsid_file_in "LANG=de_DE.UTF-8 setsid -w '$WEZA' < blatt.wez"
expect_message setsid_file_in "$not_stdin"

# The terminal refuses the termios: weza in a background process group that has no parent in
# the session (an orphaned group), where tcsetattr fails with EIO.
if command -v python3 >/dev/null; then
  fresh
  rm -f "$WORK/orphan.rc" "$WORK/orphan.err"
  cat > "$WORK/orphan.py" <<'EOF'
import os, signal, subprocess, sys
if os.fork() == 0:
    os.setpgid(0, 0)
    if os.fork() == 0:
        # Stop signals of the terminal as a shell leaves them (the pane may ignore them).
        for sig in (signal.SIGTTIN, signal.SIGTTOU):
            signal.signal(sig, signal.SIG_DFL)
        with open(sys.argv[2], "w") as err:
            rc = subprocess.call(sys.argv[1:2], stderr=err)
        with open(sys.argv[3], "w") as out:
            out.write("%d\n" % rc)
    os._exit(0)
EOF
  start "cd '$WORK' && LANG=de_DE.UTF-8 python3 orphan.py '$WEZA' orphan.err orphan.rc; sleep 30"
  wait_file orphan.rc 10
  expect_message orphan "$no_tty"
fi

# The terminal goes away before the sheet, on the welcome screen: the status of the signal, no
# uncaught exception.
for sig in HUP TERM; do
  fresh
  rm -f "$WORK/welcome.rc" "$WORK/welcome.err"
  start "cd '$WORK' && sh -c 'echo \$\$ > weza.pid; exec \"\$0\"' '$WEZA' 2> welcome.err; echo \$? > welcome.rc; sleep 30"
  wait_for "wünscht einen guten Tag"
  kill -"$sig" "$(cat "$WORK/weza.pid")"
  wait_file welcome.rc 10
  [ "$(cat "$WORK/welcome.rc")" = $(( 128 + $(kill -l "$sig") )) ] ||
    fail "SIG$sig on the welcome screen: status $(cat "$WORK/welcome.rc"); $(cat "$WORK/welcome.err")"
  [ ! -s "$WORK/welcome.err" ] || fail "SIG$sig on the welcome screen: $(cat "$WORK/welcome.err")"
done

# Standard output in a file, the terminal all the same: weza runs, and says goodbye in the file.
fresh
rm -f "$WORK/out.txt"
start_paused "cd '$WORK' && stty -g > before.txt; '$WEZA' > out.txt; echo rc=\$? > rc.txt; stty -g > after.txt; sleep 30"
past_welcome
leave_weza
[ "$(cat "$WORK/out.txt")" = "Schade .... bis bald !" ] ||
  fail "the farewell is not in the file: $(cat "$WORK/out.txt")"
echo "no terminal ok"

#!/usr/bin/env bash
# Without colours (NO_COLOR, TERM=dumb, TERM=vt100) the sheet still shows its structure: typed
# text is plain, a result underlined, a marked block bold, and a box reverse, so results and
# marked cells are told from typed text as the colours tell them elsewhere.
. "$(dirname "$0")/lib.sh"
WEZA=$(realpath "$1")

# attrs ROW COL: the attributes of one cell from capture-pane -e, as letters: b bold, u underline,
# r reverse, "-" for none; a colour, if any was sent, as "c".
attrs() {
  screen_e | perl -CS -e '
    my ($row, $col) = @ARGV;
    my %on;
    my $r = 0;
    while (my $line = <STDIN>) {
      $r++;
      chomp $line;
      my $c = 0;
      while (length $line) {
        if ($line =~ s/^\e\[([0-9;:]*)m//) {
          my @p = split /[;:]/, $1;
          @p = (0) unless @p;
          for my $p (@p) {
            $p = 0 if $p eq "";
            if ($p == 0) { %on = () }
            elsif ($p == 1) { $on{b} = 1 }
            elsif ($p == 4) { $on{u} = 1 }
            elsif ($p == 7) { $on{r} = 1 }
            elsif ($p == 22) { delete $on{b} }
            elsif ($p == 24) { delete $on{u} }
            elsif ($p == 27) { delete $on{r} }
            elsif ($p == 39 || $p == 49) { }
            else { $on{c} = 1 }
          }
          next;
        }
        next if $line =~ s/^\e[^a-zA-Z]*[a-zA-Z]//;
        $line =~ s/^.//s;
        $c++;
        if ($r == $row && $c == $col) { print join("", sort keys %on) || "-"; print "\n"; exit 0 }
      }
    }
    print "none\n";
  ' "$1" "$2"
}

attrs_are() { [ "$(attrs "$1" "$2")" = "$3" ]; }

expect_attrs() {
  wait_until 2 attrs_are "$1" "$2" "$3" ||
    fail "$4: cell row $1, column $2 shows '$(attrs "$1" "$2")', expected '$3'"
}

journey() {
  local how=$1
  fresh
  start "cd '$WORK' && exec env $how '$WEZA'"
  past_welcome
  keys -l "Brot 3+4 ="
  keys F1
  wait_row 2 "Brot 3+4 =   7"
  expect_attrs 2 1 "-" "$how: typed text"
  expect_attrs 2 14 "u" "$how: the result"
  expect_attrs 1 3 "b" "$how: the header bar"
  # Mark "Brot": the block is bold over the typed text around it.
  keys Home C-F1 Right Right Right C-F1
  expect_attrs 2 1 "b" "$how: the marked block"
  expect_attrs 2 4 "b" "$how: the marked block's last cell"
  expect_attrs 2 7 "-" "$how: typed text beside the block"
  # A box stands out in reverse.
  keys M-h
  wait_for "TASTENBELEGUNG"
  expect_attrs 3 5 "r" "$how: the key help"
  keys q
  wait_gone "TASTENBELEGUNG"
  # Left as the user leaves, so that no sheet is kept for a hang-up.
  keys Escape
  wait_for "Wollen Sie W E Z wirklich verlassen (J/N) ?"
  after_esc
  keys J Enter
  wait_until 5 session_gone || fail "$how: weza did not end"
}

session_gone() { ! tmux -L "$SOCK" has-session -t t 2>/dev/null; }

journey "NO_COLOR=1 TERM=xterm-256color"
journey "TERM=dumb"
journey "TERM=vt100"
echo "monochrome ok"

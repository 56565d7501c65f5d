#!/usr/bin/env bash
# The shell completions of weza, wez and wezcalc. bash: the completion functions run on a table
# of command lines (as bash hands them over, split at "=") in a directory of odd file names, and
# each must offer exactly the words given. zsh: the file loads through compinit and names the
# three programs. fish: the files load and fish's own completer offers the options and values.
# Usage: completion.sh COMPLETIONS_DIR
set -euo pipefail
DIR=$(realpath "$1")
fail() { echo "FAIL: $*" >&2; exit 1; }
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# The files a user might have beside the sheets: blanks, a quote, a leading dash, a directory.
mkdir -p "$WORK/files/unter ordner"
cd "$WORK/files"
touch "a b.wez" "it's.wez" -- "-minus.wez" "KASSE.WEZ" "notiz.txt" "zins.wez"

# complete_bash FUNCTION WORD...: the replies of FUNCTION for the words, the last one being
# completed, one a line, sorted.
complete_bash() {
  local function=$1
  shift
  bash --norc --noprofile -c '
    source "$1"
    shift
    function=$1
    shift
    COMP_WORDS=("$@")
    COMP_CWORD=$(( ${#COMP_WORDS[@]} - 1 ))
    COMP_LINE="${COMP_WORDS[*]}"
    COMP_POINT=${#COMP_LINE}
    "$function" "${COMP_WORDS[0]}" "${COMP_WORDS[COMP_CWORD]}" "${COMP_WORDS[COMP_CWORD-1]}"
    printf "%s\n" "${COMPREPLY[@]}" | sort' bash "$DIR/weza.bash" "$function" "$@"
}

# bash_case "EXPECTED|LINES" FUNCTION WORD...: the replies are the lines of EXPECTED ("|" between).
bash_case() {
  local expected got
  expected=$(tr '|' '\n' <<<"$1" | sed '/^$/d' | sort)
  shift
  got=$(complete_bash "$@" | sed '/^$/d')
  [ "$got" = "$expected" ] ||
    fail "bash: ${*:2} offers '$(tr '\n' '|' <<<"$got")', expected '$(tr '\n' '|' <<<"$expected")'"
}

bash_case "--format=" _wezcalc wezcalc --f
bash_case "--single|--set=|--strict" _wezcalc wezcalc --s
bash_case "--strict" _wezcalc wezcalc --st
bash_case "sheet|tsv|json" _wezcalc wezcalc --format =
bash_case "tsv" _wezcalc wezcalc --format = t
bash_case "json" _wezcalc wezcalc --format=j
bash_case "sheet|tsv|json" _wezcalc wezcalc --format ""
bash_case "" _wezcalc wezcalc --unit ""
bash_case "" _wezcalc wezcalc --set = ""
bash_case "" _wezcalc wezcalc -e ""
bash_case "--task=|--text" _wezcalc wezcalc --t
bash_case "--help|--version|--no-mouse|--" _weza weza --
bash_case "--no-mouse" _weza wez --no
bash_case "" _weza weza --bogus = x
# FILE: directories and sheets, named as they are (readline quotes them); after --text any file.
bash_case "./-minus.wez|a b.wez|it's.wez|KASSE.WEZ|zins.wez|unter ordner" _weza weza ""
bash_case "a b.wez" _weza weza "a"
bash_case "a b.wez" _weza weza "'a"
bash_case "it's.wez" _weza wez "it"
bash_case "zins.wez" _wezcalc wezcalc --round z
bash_case "notiz.txt" _wezcalc wezcalc --text n
bash_case "" _wezcalc wezcalc n
# A name with a leading dash is offered as ./-name before "--" and as itself after it; before
# "--" a word that begins with "-" is an option.
bash_case "./-minus.wez" _weza weza ./-
bash_case "-minus.wez" _weza weza -- -
bash_case "-minus.wez" _wezcalc wezcalc --text -- -m
# The three programs get their functions.
for program in weza wez wezcalc; do
  bash --norc --noprofile -c 'source "$1"; complete -p "$2"' bash "$DIR/weza.bash" "$program" \
    >/dev/null || fail "bash: no completion for $program"
done

# zsh: compinit finds the file and binds it to the three programs, without a message.
if command -v zsh >/dev/null; then
  out=$(HOME="$WORK" zsh -f -c 'fpath=("$1" $fpath); autoload -Uz compinit; compinit -u -D
    print -r -- $_comps[weza] $_comps[wez] $_comps[wezcalc]' zsh "$DIR" 2>&1)
  [ "$out" = "_weza _weza _weza" ] || fail "zsh: $out"
  zsh -n "$DIR/_weza" || fail "zsh: syntax"
else
  fail "zsh is missing (scripts/ci-packages.txt installs it)"
fi

# fish: its completer, given the command line, offers the options and values.
if command -v fish >/dev/null; then
  fish_offers() {
    HOME="$WORK" fish --no-config -c "source '$DIR/weza.fish'
      complete -C '$1'" 2>&1 | cut -f1
  }
  fish_offers "wezcalc --f" | grep -qx -- "--format" || fail "fish: wezcalc --f: $(fish_offers 'wezcalc --f')"
  [ "$(fish_offers "wezcalc --format=" | sort | tr '\n' ' ')" = "--format=json --format=sheet --format=tsv " ] ||
    fail "fish: wezcalc --format=: $(fish_offers 'wezcalc --format=')"
  fish_offers "wez --no" | grep -qx -- "--no-mouse" || fail "fish: wez --no"
  fish_offers "weza z" | grep -qx "zins.wez" || fail "fish: weza z: $(fish_offers 'weza z')"
  fish_offers "weza n" | grep -q "notiz" && fail "fish: weza offers a file that is no sheet"
  fish_offers "wezcalc --text n" | grep -qx "notiz.txt" || fail "fish: wezcalc --text n"
else
  fail "fish is missing (scripts/ci-packages.txt installs it)"
fi
echo "completion ok"

# bash completion for weza, wez and wezcalc: their options, the values of --format, and sheet
# files (*.wez) for FILE. Installed under each program's name, so that bash-completion loads it
# for whichever is completed first; it needs nothing of bash-completion itself.

# _weza_word_and_option: the word being completed in cur and, when it is the value of a long
# option ("--format=ts", which bash splits at "=" into "--format" "=" "ts" by default), that
# option in opt.
_weza_word_and_option() {
  cur=${COMP_WORDS[COMP_CWORD]}
  opt=
  local prev=
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  if [[ $cur == = ]]; then
    opt=$prev
    cur=
  elif [[ $prev == = ]] && ((COMP_CWORD > 1)); then
    opt=${COMP_WORDS[COMP_CWORD - 2]}
  elif [[ $cur == --*=* ]]; then
    opt=${cur%%=*}
    cur=${cur#*=}
  fi
}

# _weza_after_double_dash: true when a "--" before the current word ended the options.
_weza_after_double_dash() {
  local i
  for ((i = 1; i < COMP_CWORD; i++)); do
    [[ ${COMP_WORDS[i]} == -- ]] && return 0
  done
  return 1
}

# _weza_files CUR [all]: directories and sheet files (any file with "all") that begin with CUR,
# as they are named; readline quotes blanks, quotes and the like (-o filenames). Before a "--",
# a name that begins with "-" is offered as ./-name, which the program does not take for an
# option.
_weza_files() {
  local cur=$1 f
  # A quote the user opened is readline's to keep; the name goes on without it.
  cur=${cur#[\"\']}
  compopt -o filenames 2>/dev/null
  local -a dirs files
  mapfile -t dirs < <(compgen -d -- "$cur")
  mapfile -t files < <(compgen -f -- "$cur")
  local -a names=("${dirs[@]}")
  for f in "${files[@]}"; do
    [[ -d $f ]] && continue
    [[ $2 == all || $f == *.wez || $f == *.WEZ ]] && names+=("$f")
  done
  COMPREPLY=()
  for f in "${names[@]}"; do
    if [[ $f == -* ]] && ! _weza_after_double_dash; then f=./$f; fi
    COMPREPLY+=("$f")
  done
}

# _weza_options CUR WORD...: the option words that begin with CUR; one that takes its value after
# "=" is offered without a blank behind it.
_weza_options() {
  local cur=$1 w
  shift
  COMPREPLY=()
  for w in "$@"; do
    [[ $w == "$cur"* ]] && COMPREPLY+=("$w")
  done
  [[ ${COMPREPLY[*]} == *= ]] && compopt -o nospace 2>/dev/null
  return 0
}

_weza() {
  local cur opt
  _weza_word_and_option
  if ! _weza_after_double_dash && [[ $cur == -* && -z $opt ]]; then
    _weza_options "$cur" --help --version --no-mouse -h -V --
    return 0
  fi
  [[ -n $opt ]] && { COMPREPLY=(); return 0; }
  _weza_files "$cur"
}

_wezcalc() {
  local cur opt prev=
  _weza_word_and_option
  ((COMP_CWORD > 0)) && prev=${COMP_WORDS[COMP_CWORD - 1]}
  # The value of --format, written after "=" or as the next word.
  if [[ $opt == --format || ($prev == --format && -z $opt) ]]; then
    local v
    COMPREPLY=()
    for v in sheet tsv json; do
      [[ $v == "$cur"* ]] && COMPREPLY+=("$v")
    done
    return 0
  fi
  # The values of --unit, --set and -e are the user's own.
  if [[ -n $opt || $prev == --unit || $prev == --set || $prev == -e || $prev == --task ]]; then
    COMPREPLY=()
    return 0
  fi
  if ! _weza_after_double_dash && [[ $cur == -* ]]; then
    _weza_options "$cur" --single --round --unit= --set= --text --format= --strict --task= \
      --help --version -e -h -V --
    return 0
  fi
  # With --text any file is a text to compute.
  local i kind=sheets
  for ((i = 1; i < COMP_CWORD; i++)); do
    [[ ${COMP_WORDS[i]} == -- ]] && break
    [[ ${COMP_WORDS[i]} == --text ]] && kind=all
  done
  _weza_files "$cur" "$kind"
}

complete -F _weza weza wez
complete -F _wezcalc wezcalc

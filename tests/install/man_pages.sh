#!/usr/bin/env bash
# The manual pages as the build makes them: man reads each without a single warning, the edition
# pages name their own program and precision, and weza.1 documents every key of the key table.
# Usage: man_pages.sh MAN_DIR WEZCALC (the build's man/ directory with weza.1, wez.1, wezcalc.1,
# and the wezcalc whose --help the page must cover)
set -euo pipefail
dir=$1
wezcalc=$2
command -v man >/dev/null || { echo "man is missing: apt-get install man-db" >&2; exit 1; }
# The pages are UTF-8 and show code page 437 symbols; an ASCII locale would lack those glyphs.
export LC_ALL=C.UTF-8 MANWIDTH=80
fail() { echo "FAIL: $*" >&2; exit 1; }

render() { man -l "$dir/$1" 2>/dev/null; }

for page in weza.1 wez.1 wezcalc.1; do
  [ -s "$dir/$page" ] || fail "$page was not built"
  warnings=$(man --warnings -l "$dir/$page" 2>&1 >/dev/null) || fail "man failed on $page: $warnings"
  [ -z "$warnings" ] || fail "$page: $warnings"
  # configure_file leaves no placeholder behind.
  ! grep -n '@[A-Z_]*@' "$dir/$page" || fail "$page keeps an unreplaced placeholder"
done

render weza.1 | grep -q "^ *weza - Rechenblatt für das Textterminal (16 Stellen)" ||
  fail "weza.1 NAME line"
render wez.1 | grep -q "^ *wez - Rechenblatt für das Textterminal (7 Stellen)" ||
  fail "wez.1 NAME line"
render wez.1 | grep -q "einfacher Genauigkeit" || fail "wez.1 does not name its precision"
render wez.1 | grep -q "weza(1)" || fail "wez.1 does not point to weza(1)"

# Every key of the editor's key table, as the page names it (the tag column of its lists).
text=$(render weza.1)
keys=(F1 F2 F3 F4 F5 F6 F7 F8 F9 F10
  Alt+F1 Alt+F2 Alt+F3 Alt+F4 Alt+F5 Alt+F6 Alt+F7 Alt+F8 Alt+F9 Alt+F10
  Alt+A Alt+C Alt+D Alt+E Alt+F Alt+H Alt+I Alt+L Alt+M Alt+N Alt+Q Alt+R Alt+S Alt+T
  Alt+U Alt+V Alt+Y Strg+F1 Strg+F2 Strg+F3 Strg+F4
  Einfg Entf Pos1 Ende "Bild hoch" "Bild runter" Pfeiltasten Enter Tab Rückschritt Esc)
for k in "${keys[@]}"; do
  grep -qE "^ {7}${k//+/\\+}( |$)" <<<"$text" || fail "weza.1 has no entry for the key $k"
done
for f in drucker.txt tx1.hlp ty12.hlp 0x1A 0xD9 "CR LF" COLORTERM NO_COLOR; do
  grep -qF "$f" <<<"$text" || fail "weza.1 does not mention $f"
done

# wezcalc.1 documents every option wezcalc --help lists.
opts=$("$wezcalc" --help | grep -oE '^ +--[a-z]+' | tr -d ' ' | sort -u)
[ -n "$opts" ] || fail "wezcalc --help lists no options"
for opt in $opts; do
  render wezcalc.1 | grep -qE "^ {7}${opt}" || fail "wezcalc.1 has no entry for $opt"
done
echo "ok"

#!/usr/bin/env bash
# The manual pages as the build makes them: man reads each without a single warning, in English
# (man/) and German (man/de/); the edition pages name their own program and precision, and weza.1
# documents every key of the key table in both languages.
# Usage: man_pages.sh MAN_DIR WEZCALC (the build's man/ directory with weza.1, wez.1, wezcalc.1
# and de/, and the wezcalc whose --help the pages must cover)
set -euo pipefail
dir=$1
wezcalc=$2
command -v man >/dev/null || { echo "man is missing: apt-get install man-db" >&2; exit 1; }
# The pages are UTF-8 and show code page 437 symbols; an ASCII locale would lack those glyphs.
export LC_ALL=C.UTF-8 MANWIDTH=80
fail() { echo "FAIL: $*" >&2; exit 1; }

render() { man -l "$dir/$1" 2>/dev/null; }

for page in weza.1 wez.1 wezcalc.1 de/weza.1 de/wez.1 de/wezcalc.1; do
  [ -s "$dir/$page" ] || fail "$page was not built"
  warnings=$(man --warnings -l "$dir/$page" 2>&1 >/dev/null) || fail "man failed on $page: $warnings"
  [ -z "$warnings" ] || fail "$page: $warnings"
  # configure_file leaves no placeholder behind.
  ! grep -n '@[A-Z_]*@' "$dir/$page" || fail "$page keeps an unreplaced placeholder"
  # What is installed is the gzipped page, and it is the same page.
  gzip -dc "$dir/$page.gz" | cmp -s - "$dir/$page" || fail "$page.gz is not $page"
done

render de/weza.1 | grep -q "^ *weza - Rechenblatt für das Textterminal (16 Stellen)" ||
  fail "de/weza.1 NAME line"
render de/wez.1 | grep -q "^ *wez - Rechenblatt für das Textterminal (7 Stellen)" ||
  fail "de/wez.1 NAME line"
render weza.1 | grep -q "^ *weza - calculation sheet for the text terminal (16 digits)" ||
  fail "weza.1 NAME line"
render wez.1 | grep -q "^ *wez - calculation sheet for the text terminal (7 digits)" ||
  fail "wez.1 NAME line"
render de/wez.1 | grep -q "einfacher Genauigkeit" || fail "de/wez.1 does not name its precision"
render wez.1 | grep -q "single precision" || fail "wez.1 does not name its precision"
for page in wez.1 de/wez.1; do
  render $page | grep -q "weza(1)" || fail "$page does not point to weza(1)"
done
# Each edition's own compound-interest result.
render weza.1 | grep -q "129.4800898193658" || fail "weza.1 shows the wrong 100{4.4}6"
render wez.1 | grep -q "129.4801\." || fail "wez.1 shows the wrong 100{4.4}6"

# The banner stays on one line, and the German pages quote the German way.
render de/weza.1 | grep -qF "„W E Z A“" || fail "de/weza.1 breaks or misquotes the banner"
render de/wez.1 | grep -qF "„W E Z“" || fail "de/wez.1 breaks or misquotes the banner"
render wez.1 | grep -qF "“W E Z”" || fail "wez.1 breaks the banner"
for page in de/weza.1 de/wezcalc.1; do
  ! render $page | grep -n '”' || fail "$page has an English closing quotation mark"
done
# The wezcalc synopsis is one unfilled line per form.
for page in wezcalc.1 de/wezcalc.1; do
  render $page | grep -qE "^ {7}wezcalc \[OPTION\]\.\.\. (FILE|DATEI)\|-$" ||
    fail "$page synopsis is not a line of its own"
done

# Every key of the editor's key table, as each page names it (the tag column of its lists).
text=$(render de/weza.1)
keys=(F1 F2 F3 F4 F5 F6 F7 F8 F9 F10
  ALT+F1 ALT+F2 ALT+F3 ALT+F4 ALT+F5 ALT+F6 ALT+F7 ALT+F8 ALT+F9 ALT+F10
  ALT+A ALT+C ALT+D ALT+E ALT+F ALT+H ALT+I ALT+L ALT+M ALT+N ALT+Q ALT+R ALT+S ALT+T
  ALT+U ALT+V ALT+Y STRG+F1 STRG+F2 STRG+F3 STRG+F4
  EINFG ENTF Pos1 Ende "Bild auf" "Bild ab" Pfeiltasten Eingabetaste Tab Rücktaste Esc)
for k in "${keys[@]}"; do
  grep -qE "^ {7}${k//+/\\+}( |$)" <<<"$text" || fail "de/weza.1 has no entry for the key $k"
done
text_en=$(render weza.1)
keys_en=(F1 F2 F3 F4 F5 F6 F7 F8 F9 F10
  ALT+F1 ALT+F2 ALT+F3 ALT+F4 ALT+F5 ALT+F6 ALT+F7 ALT+F8 ALT+F9 ALT+F10
  ALT+A ALT+C ALT+D ALT+E ALT+F ALT+H ALT+I ALT+L ALT+M ALT+N ALT+Q ALT+R ALT+S ALT+T
  ALT+U ALT+V ALT+Y CTRL+F1 CTRL+F2 CTRL+F3 CTRL+F4
  Ins Del Home End PgUp PgDn arrows Enter Tab Backspace Esc)
for k in "${keys_en[@]}"; do
  grep -qE "^ {7}${k//+/\\+}( |$)" <<<"$text_en" || fail "weza.1 has no entry for the key $k"
done
for f in drucker.txt tx1.hlp ty12.hlp 0x1A 0xD9 "CR LF" COLORTERM NO_COLOR WEZA_PRINTER \
  WEZA_MOUSE --no-mouse .save; do
  grep -qF -- "$f" <<<"$text" || fail "de/weza.1 does not mention $f"
  grep -qF -- "$f" <<<"$text_en" || fail "weza.1 does not mention $f"
done

# wezcalc.1 and de/wezcalc.1 document every option wezcalc --help lists.
opts=$("$wezcalc" --help | grep -oE '^ +(-[a-zA-Z], )?--[a-z]+' | grep -oE -- '--[a-z]+' | sort -u)
[ -n "$opts" ] || fail "wezcalc --help lists no options"
for opt in $opts; do
  for page in wezcalc.1 de/wezcalc.1; do
    render $page | grep -qE "^ {7}(-[a-zA-Z], )?${opt}" || fail "$page has no entry for $opt"
  done
done
echo "ok"

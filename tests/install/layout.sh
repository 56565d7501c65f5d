#!/usr/bin/env bash
# `cmake --install` into a scratch directory (DESTDIR) lays out what a user gets: the three
# programs, the help files, the example sheets, the gzipped manual pages in English and German,
# the desktop entry and the shell completions; the installed weza looks for its help files in the
# prefix's share/weza.
# Usage: layout.sh BUILD_DIR PREFIX
set -euo pipefail
BUILD=$1
PREFIX=$2
DEST=$(mktemp -d)
trap 'rm -rf "$DEST"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

DESTDIR="$DEST" cmake --install "$BUILD" >"$DEST/install.log" 2>&1 ||
  { cat "$DEST/install.log" >&2; fail "cmake --install failed"; }
root="$DEST$PREFIX"
for f in bin/weza bin/wez bin/wezcalc; do
  [ -x "$root/$f" ] || fail "$f is not installed as a program"
done
for f in share/man/man1/weza.1.gz share/man/man1/wez.1.gz share/man/man1/wezcalc.1.gz \
  share/man/de/man1/weza.1.gz share/man/de/man1/wez.1.gz share/man/de/man1/wezcalc.1.gz \
  share/applications/weza.desktop share/icons/hicolor/scalable/apps/weza.svg \
  share/bash-completion/completions/weza share/bash-completion/completions/wez \
  share/bash-completion/completions/wezcalc \
  share/zsh/vendor-completions/_weza share/fish/vendor_completions.d/weza.fish \
  share/fish/vendor_completions.d/wez.fish share/fish/vendor_completions.d/wezcalc.fish \
  share/doc/weza/README.md share/doc/weza/LICENSE share/doc/weza/copyright \
  share/doc/weza/changelog.gz; do
  [ -f "$root/$f" ] || fail "$f is not installed"
done
# Every help file the build made, and every example sheet.
for f in "$BUILD"/data/*.hlp; do
  [ -f "$root/share/weza/$(basename "$f")" ] || fail "help file $(basename "$f") is not installed"
done
for f in "$BUILD"/data/examples/*.wez; do
  cmp -s "$f" "$root/share/doc/weza/examples/$(basename "$f")" ||
    fail "example $(basename "$f") is not installed as built"
done
[ "$(ls "$root/share/weza" | wc -l)" -eq "$(ls "$BUILD"/data/*.hlp | wc -l)" ] ||
  fail "share/weza holds other files than the help files"

# The desktop entry starts weza in a terminal.
desktop="$root/share/applications/weza.desktop"
grep -qx "Type=Application" "$desktop" || fail "desktop entry type"
grep -qx "Exec=weza %f" "$desktop" || fail "desktop entry Exec"
grep -qx "Terminal=true" "$desktop" || fail "desktop entry Terminal"
grep -qx "Icon=weza" "$desktop" || fail "desktop entry Icon"
grep -qx "MimeType=application/x-weza-sheet;" "$desktop" || fail "desktop entry MimeType"
# desktop-file-validate: no error, and not even a hint.
validated=$(desktop-file-validate "$desktop" 2>&1) && [ -z "$validated" ] ||
  fail "desktop-file-validate: $validated"
# The MIME type: valid XML that update-mime-database takes without a word (in a directory it
# is told to search), naming *.wez for the entry's type.
mime="$root/share/mime/packages/weza.xml"
xmllint --noout "$mime" || fail "the MIME type file is not well-formed XML"
mkdir -p "$DEST/mime/packages"
cp "$mime" "$DEST/mime/packages/"
XDG_DATA_DIRS="$DEST" update-mime-database "$DEST/mime" >"$DEST/mime.log" 2>&1 ||
  { cat "$DEST/mime.log" >&2; fail "update-mime-database refuses the MIME type"; }
[ ! -s "$DEST/mime.log" ] || { cat "$DEST/mime.log" >&2; fail "update-mime-database complains"; }
grep -qx "50:application/x-weza-sheet:\*\.wez" "$DEST/mime/globs2" ||
  fail "the MIME database has no *.wez glob: $(cat "$DEST/mime/globs2")"
grep -qF "<comment xml:lang=\"de\">WEZA-Rechenblatt</comment>" \
  "$DEST/mime/application/x-weza-sheet.xml" || fail "the MIME type has no German comment"
# The changelog names the configured maintainer.
maintainer=$(sed -n 's/^WEZA_MAINTAINER:STRING=//p' "$BUILD/CMakeCache.txt")
gzip -dc "$root/share/doc/weza/changelog.gz" | grep -qF -- " -- $maintainer  " ||
  fail "changelog does not name the maintainer $maintainer"

# The help directory is compiled in: the installed programs name PREFIX/share/weza.
for p in weza wez; do
  grep -qaF "$PREFIX/share/weza" "$root/bin/$p" || fail "$p does not look in $PREFIX/share/weza"
done
for page in man1/weza.1.gz de/man1/weza.1.gz; do
  gzip -dc "$root/share/man/$page" | grep -qF "$PREFIX/share/weza" ||
    fail "$page does not name $PREFIX/share/weza"
done
echo "ok"

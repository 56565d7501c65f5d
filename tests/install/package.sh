#!/usr/bin/env bash
# The Debian package as a user gets it: cpack builds weza_<version>_<arch>.deb from a built tree,
# lintian finds no error and no hardening fault in it, apt-get installs it, the installed weza
# runs one journey in tmux from a directory without help files (so they must come from the
# package's share/weza), and apt-get removes it again, leaving none of its files behind. Needs
# root and apt; run by `make package-test`.
# Usage: package.sh BUILD_DIR
set -euo pipefail
BUILD=$(realpath "$1")
SOURCE="$(cd "$(dirname "$0")/../.." && pwd)"

[ "$(id -u)" -eq 0 ] || { echo "package.sh installs a package: run it as root" >&2; exit 1; }
command -v apt-get >/dev/null || { echo "package.sh needs apt-get" >&2; exit 1; }
# A weza installed by someone else would be replaced and then removed by this test.
if dpkg-query -W -f='${Status}' weza 2>/dev/null | grep -q "install ok installed"; then
  echo "a weza package is installed already; remove it first (apt-get remove weza)" >&2
  exit 1
fi

. "$SOURCE/tests/tmux/lib.sh"

# The programs also look into their build tree's data directory; while the journey runs it is
# moved aside so that only the installed help files can answer.
HIDDEN=""
installed=0
finish() {
  [ -n "$HIDDEN" ] && [ -d "$HIDDEN" ] && mv "$HIDDEN" "$BUILD/data"
  if [ "$installed" = 1 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq weza >/dev/null 2>&1 || true
  fi
  cleanup
}
trap finish EXIT

# --- build the package ---
rm -f "$BUILD"/weza_*.deb
(cd "$BUILD" && cpack -G DEB >"$WORK/cpack.log" 2>&1) || { cat "$WORK/cpack.log" >&2; fail "cpack failed"; }
debs=("$BUILD"/weza_*.deb)
[ ${#debs[@]} -eq 1 ] && [ -f "${debs[0]}" ] || fail "expected one weza_*.deb, found: ${debs[*]}"
deb=${debs[0]}
version=$(sed -n 's/^project(weza VERSION \([0-9.]*\).*/\1/p' "$SOURCE/CMakeLists.txt")
arch=$(dpkg --print-architecture)
[ "$(basename "$deb")" = "weza_${version}_${arch}.deb" ] || fail "package file name $(basename "$deb")"

# Package metadata: the maintainer is the one the build was configured with (WEZA_MAINTAINER, a
# role address without a person's name), the description English with the German after it.
maintainer=$(sed -n 's/^WEZA_MAINTAINER:STRING=//p' "$BUILD/CMakeCache.txt")
[ -n "$maintainer" ] || fail "the build names no WEZA_MAINTAINER"
[ "$(dpkg-deb -f "$deb" Package)" = weza ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Maintainer)" = "$maintainer" ] ||
  fail "maintainer $(dpkg-deb -f "$deb" Maintainer), configured $maintainer"
dpkg-deb -f "$deb" Description | head -1 | grep -qx "calculation sheet for the text terminal" ||
  fail "description summary: $(dpkg-deb -f "$deb" Description | head -1)"
dpkg-deb -f "$deb" Description | grep -q "Rechenblatt" || fail "description lacks the German"
dpkg-deb -f "$deb" Depends | grep -q "libc6" || fail "dependencies: $(dpkg-deb -f "$deb" Depends)"
# wezcalc is linked against the shared libraries the package depends on.
dpkg-deb -x "$deb" "$WORK/content"
file_out=$(LC_ALL=C readelf -d "$WORK/content/usr/bin/wezcalc" 2>/dev/null || true)
grep -q "NEEDED.*libc\.so" <<<"$file_out" || fail "wezcalc in the package is linked statically"
# ... with the C++ library linked in (its start binds no C++ library), position independent and
# its relocations read-only.
! grep -q "NEEDED.*libstdc++" <<<"$file_out" || fail "wezcalc in the package loads libstdc++"
grep -q "Flags:.*PIE" <<<"$file_out" || fail "wezcalc in the package is not position independent"
LC_ALL=C readelf -l "$WORK/content/usr/bin/wezcalc" | grep -q GNU_RELRO ||
  fail "wezcalc in the package has no read-only relocations"

# --- lintian: no errors and no hardening tag, even pedantic (the rest is shown) ---
command -v lintian >/dev/null || fail "lintian is missing: apt-get install lintian"
lintian -I --pedantic --fail-on error --tag-display-limit 0 "$deb" >"$WORK/lintian.log" 2>&1 ||
  { cat "$WORK/lintian.log" >&2; fail "lintian reports errors"; }
grep -E "hardening-|desktop-|mime" "$WORK/lintian.log" &&
  fail "lintian finds fault with the hardening, the desktop entry or the MIME type"
[ -s "$WORK/lintian.log" ] && sed 's/^/lintian: /' "$WORK/lintian.log"

# --- hardening: the flags of dpkg-buildflags reached every program ---
for program in weza wez wezcalc; do
  elf=$(LC_ALL=C readelf -W -h -l -d --dyn-syms "$WORK/content/usr/bin/$program")
  grep -q "Type: *DYN" <<<"$elf" || fail "$program is no PIE"
  grep -q "GNU_RELRO" <<<"$elf" || fail "$program has no RELRO"
  grep -q "BIND_NOW" <<<"$elf" || fail "$program is not bound now"
  grep -q "__stack_chk_fail" <<<"$elf" || fail "$program has no stack protector"
  grep -qE "__[a-z_]+_chk@" <<<"$elf" || fail "$program has no fortified call"
done
# hardening-check (devscripts), where installed, agrees. Debian 12's C start files carry no
# control-flow property, so no program linked there can show one.
if command -v hardening-check >/dev/null; then
  hardening-check --nocfprotection "$WORK/content/usr/bin/"* >"$WORK/hardening.log" 2>&1 ||
    { cat "$WORK/hardening.log" >&2; fail "hardening-check"; }
fi

# --- install ---
cp "$deb" "$WORK/"
(cd "$WORK" && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "./$(basename "$deb")" \
  >"$WORK/apt.log" 2>&1) || { cat "$WORK/apt.log" >&2; fail "apt-get install failed"; }
installed=1

prefix=$(dpkg -L weza | sed -n 's#^\(.*\)/bin/weza$#\1#p')
[ -n "$prefix" ] || fail "the package holds no bin/weza"
for f in bin/weza bin/wez bin/wezcalc share/weza/tx1.hlp share/weza/tx15.hlp share/weza/ty1.hlp \
  share/weza/ty12.hlp share/man/man1/weza.1.gz share/man/man1/wez.1.gz \
  share/man/man1/wezcalc.1.gz share/man/de/man1/weza.1.gz share/man/de/man1/wez.1.gz \
  share/man/de/man1/wezcalc.1.gz share/applications/weza.desktop \
  share/icons/hicolor/scalable/apps/weza.svg share/bash-completion/completions/weza \
  share/bash-completion/completions/wez share/bash-completion/completions/wezcalc \
  share/zsh/vendor-completions/_weza share/fish/vendor_completions.d/weza.fish \
  share/fish/vendor_completions.d/wez.fish share/fish/vendor_completions.d/wezcalc.fish \
  share/doc/weza/README.md share/doc/weza/LICENSE \
  share/doc/weza/copyright share/doc/weza/changelog.gz; do
  [ -f "$prefix/$f" ] || fail "$prefix/$f is not installed"
done
compgen -G "$prefix/share/doc/weza/examples/*.wez" >/dev/null || fail "no example sheets installed"
grep -qx "Terminal=true" "$prefix/share/applications/weza.desktop" || fail "desktop entry Terminal"
grep -qx "Exec=weza %f" "$prefix/share/applications/weza.desktop" || fail "desktop entry Exec"
desktop-file-validate "$prefix/share/applications/weza.desktop" || fail "desktop-file-validate"
[ -f "$prefix/share/mime/packages/weza.xml" ] || fail "no MIME type installed"
"$prefix/bin/weza" --version | grep -qx "weza $version" || fail "weza --version"
"$prefix/bin/wez" --version | grep -qx "wez $version" || fail "wez --version"
printf '2+3 =\n' | "$prefix/bin/wezcalc" --text - | grep -qx "2+3 =  5" || fail "wezcalc"
man -w weza >/dev/null 2>&1 || fail "man does not find weza(1)"
man -L de -w weza 2>/dev/null | grep -q "/de/" || fail "man does not find the German weza(1)"

# --- one journey with the installed program, started where there are no help files ---
if [ -d "$BUILD/data" ]; then
  HIDDEN="$BUILD/data.hidden-$$"
  mv "$BUILD/data" "$HIDDEN"
fi
mkdir -p "$WORK/leer"
start_weza "$prefix/bin/weza" "$WORK/leer"
past_welcome
keys -l "2+3="
keys F1
wait_row 2 "2+3=   5"
keys M-q
wait_row 3 "Grundlagen"
keys Enter
wait_for " W E Z   HILFSDATEI "
keys x
wait_gone "HILFSDATEI"
wait_for "RECHNEN SPEICHERN LADEN"
keys Escape
wait_for "Wollen Sie W E Z wirklich verlassen (J/N) ?"
after_esc
keys J Enter
wait_file rc.txt
grep -qx "rc=0" "$WORK/rc.txt" || fail "weza ended with $(cat "$WORK/rc.txt")"
if [ -n "$HIDDEN" ]; then
  mv "$HIDDEN" "$BUILD/data"
  HIDDEN=""
fi

# --- remove ---
files=$(dpkg -L weza | while read -r f; do [ -f "$f" ] && echo "$f"; done)
DEBIAN_FRONTEND=noninteractive apt-get remove -y -qq weza >"$WORK/apt.log" 2>&1 ||
  { cat "$WORK/apt.log" >&2; fail "apt-get remove failed"; }
installed=0
for f in $files; do
  [ -e "$f" ] && fail "$f is still there after removal"
done
[ -d "$prefix/share/weza" ] && fail "$prefix/share/weza is still there after removal"
echo "package ok: $(basename "$deb")"

#!/usr/bin/env bash
# scripts/soak-confine, which the fuzz and soak runs take: the command runs in its directory, can
# write there and nowhere else (not beside the directory, not in /tmp, not in the source tree),
# holds no capability and, under root, runs as nobody, also when the folders above its
# directory are closed to others. Skipped (77) where neither root nor a user
# namespace can be had.
# Usage: soak_confine.sh SOURCE_DIR
set -euo pipefail
SOURCE=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
if [ "$(id -u)" != 0 ] && ! unshare --user --map-root-user --mount true 2>/dev/null; then
  echo "no root and no user namespace: skipped"
  exit 77
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/box" "$work/beside"
out=$(bash "$SOURCE/scripts/soak-confine" "$work/box" -- sh -c '
  echo inside > inside
  for d in "$0" /tmp "$1" "$HOME/.." "$2"; do
    (echo x > "$d/.probe") 2>/dev/null && echo "wrote $d"
  done
  echo "uid $(id -u) $(grep CapEff /proc/self/status) pwd $(pwd) home $HOME tmp $TMPDIR"
 ' "$work/beside" "$SOURCE" "$work/box" 2>"$work/err") || fail "confined run failed: $(cat "$work/err")"
grep -q "^confined: " "$work/err" || fail "the confinement is not said: $(cat "$work/err")"
[ "$(cat "$work/box/inside")" = inside ] || fail "nothing written inside the directory"
grep -q "wrote" <<<"$out" && fail "written outside the directory: $out"
[ -z "$(ls -A "$work/beside")" ] || fail "a file beside the directory: $(ls -A "$work/beside")"
[ ! -e "$SOURCE/.probe" ] || fail "a file in the source tree"
grep -qE "CapEff:\s+0+ " <<<"$out" || fail "capabilities left: $out"
grep -qE "pwd (/tmp/soak-confine\.[^ ]+) home \1 tmp \1$" <<<"$out" || fail "not at home in its directory: $out"
place=$(sed -nE 's/.*pwd ([^ ]+) home.*/\1/p' <<<"$out")
[ ! -e "$place" ] || fail "the place of the directory stays: $place"
if [ "$(id -u)" = 0 ]; then
  grep -q "^uid 65534 " <<<"$out" || fail "not run as nobody: $out"
fi
echo "soak-confine ok"

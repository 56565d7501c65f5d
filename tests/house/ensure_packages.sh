#!/usr/bin/env bash
# scripts/ensure-packages against stand-ins for dpkg-query, apt-get and id on PATH, so that nothing
# is installed: with nothing missing it runs no apt-get, as any user; a package list whose lock
# another process holds is waited for (the run tried again, stderr saying so) and the install
# asked to wait for the dpkg lock; it gives up once the wait is over, and a failure that is no
# lock is not tried again.
# Usage: ensure_packages.sh SOURCE_DIR
set -euo pipefail
SOURCE=$1
fail() { echo "FAIL: $*" >&2; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir "$work/bin"

# dpkg-query: every package installed but those in $work/missing.
cat >"$work/bin/dpkg-query" <<'STUB'
#!/usr/bin/env bash
pkg=${*: -1}
grep -qx "$pkg" "$STUB_DIR/missing" 2>/dev/null && exit 1
printf 'install ok installed'
STUB
# apt-get: each call appended to $work/calls; `update` fails for a held lock while
# $work/update_locked holds a number above 0 (counted down), install fails as $work/install_fails
# says.
cat >"$work/bin/apt-get" <<'STUB'
#!/usr/bin/env bash
echo "$*" >>"$STUB_DIR/calls"
case " $* " in
  *" update "*)
    left=$(cat "$STUB_DIR/update_locked" 2>/dev/null || echo 0)
    if [ "$left" -gt 0 ]; then
      echo $((left - 1)) >"$STUB_DIR/update_locked"
      echo "E: Could not get lock /var/lib/apt/lists/lock. It is held by process 4242 (apt-get)" >&2
      echo "E: Unable to lock directory /var/lib/apt/lists/" >&2
      exit 100
    fi ;;
  *" install "*)
    if [ -s "$STUB_DIR/install_fails" ]; then cat "$STUB_DIR/install_fails" >&2; exit 100; fi ;;
esac
exit 0
STUB
cat >"$work/bin/id" <<'STUB'
#!/usr/bin/env bash
echo "$STUB_UID"
STUB
chmod +x "$work/bin/"*

# Runs the script; its status, stdout and stderr land in $work.
ensure() {
  : >"$work/calls"
  local status=0
  env PATH="$work/bin:$PATH" STUB_DIR="$work" STUB_UID="$1" ${2:+WEZA_APT_LOCK_WAIT_S=$2} \
    bash "$SOURCE/scripts/ensure-packages" >"$work/out" 2>"$work/err" || status=$?
  echo "$status" >"$work/status"
}
status() { cat "$work/status"; }
calls() { grep -c -- "$1" "$work/calls" || true; }

# Nothing missing: no apt-get, as a user without root.
: >"$work/missing"
ensure 1000
[ "$(status)" = 0 ] || fail "nothing missing, not root: status $(status): $(cat "$work/err")"
[ ! -s "$work/calls" ] || fail "apt-get ran with nothing missing: $(cat "$work/calls")"

# A missing package while another process holds the lists lock for two tries.
echo zsh >"$work/missing"
echo 2 >"$work/update_locked"
: >"$work/install_fails"
ensure 0
[ "$(status)" = 0 ] || fail "held lock: status $(status): $(cat "$work/err")"
[ "$(calls update)" = 3 ] || fail "update not tried again after the lock: $(cat "$work/calls")"
grep -q "waiting" "$work/err" || fail "nothing said of the wait: $(cat "$work/err")"
grep -q "/var/lib/apt/lists/lock" "$work/err" || fail "the lock waited for not named: $(cat "$work/err")"
grep -qE -- "-o DPkg::Lock::Timeout=[1-9][0-9]* install -y -qq zsh" "$work/calls" ||
  fail "the install does not wait for the dpkg lock: $(cat "$work/calls")"

# The lock still held when the wait is over: a failure that says so.
echo 1000 >"$work/update_locked"
ensure 0 1
[ "$(status)" != 0 ] || fail "a lock held past the wait passed"
grep -q "gave up waiting" "$work/err" || fail "the end of the wait not said: $(cat "$work/err")"
[ "$(calls install)" = 0 ] || fail "installed without the package lists"

# Another failure is not waited for.
echo 0 >"$work/update_locked"
echo "E: Unable to locate package zsh" >"$work/install_fails"
ensure 0
[ "$(status)" != 0 ] || fail "a failed install passed"
[ "$(calls install)" = 1 ] || fail "a failure without a lock was tried again: $(cat "$work/calls")"
grep -q "Unable to locate package zsh" "$work/err" || fail "apt-get's message lost: $(cat "$work/err")"
echo "ensure-packages ok"

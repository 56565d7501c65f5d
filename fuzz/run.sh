#!/usr/bin/env bash
# Builds the fuzz targets (the fuzz preset, clang from Debian) and runs each for a bounded time:
#   fuzz/run.sh [seconds per target]        (default 30)
# The committed seeds in fuzz/corpus/<target>/ are copied into build/fuzz/corpus/ first, so the
# inputs a run finds stay out of the source tree. A crash, a leak or a hang fails the run; the
# input is left in build/fuzz/artifacts/. Once mended, copy it into fuzz/corpus/<target>/: the
# fuzz.replay_<target> tests of every build with tests replay it from then on.
#
# The program fuzzer types random keys into the whole program, whose file dialogs save, merge and
# delete files. So every target runs confined (scripts/soak-confine): as the user nobody when
# root runs this, else in a user namespace of its own, in fresh mount, PID, network, IPC and UTS
# namespaces where every mount is read-only but a fresh temporary directory under build/fuzz/,
# its working directory, HOME and TMPDIR, that holds the target, its dictionary, a copy of its
# corpus and its artifacts. What the run adds there is copied back afterwards, and the directory
# removed. (Inside, the program's
# file services are held in their own directory as well: tests/support/jail_files.hpp.)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
packages=(clang-16 libclang-rt-16-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  if [ "$(id -u)" -eq 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    apt-get update -qq >/dev/null
    apt-get install -y -qq "${missing[@]}" >/dev/null
  else
    echo "The fuzz targets need: sudo apt-get install ${missing[*]}" >&2
    exit 1
  fi
fi
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "$(nproc 2>/dev/null || echo 2)"

out=build/fuzz
mkdir -p "$out/artifacts"
status=0
for target in engine_fuzzer sheet_file_fuzzer input_decoder_fuzzer program_fuzzer; do
  corpus="$out/corpus/$target"
  mkdir -p "$corpus"
  cp -n fuzz/corpus/"$target"/* "$corpus"/ 2>/dev/null || true
  # The run's directory: the target, its dictionary, a copy of the corpus and room for the
  # artifacts, so that the run needs nothing of the folders above it.
  box=$(mktemp -d "$PWD/$out/run-$target.XXXXXX")
  mkdir "$box/corpus" "$box/artifacts"
  cp -r "$corpus"/. "$box/corpus"/
  cp "$out/fuzz/$target" "$box/"
  dict=()
  base=${target%_fuzzer}
  if [ -f "fuzz/$base.dict" ]; then
    cp "fuzz/$base.dict" "$box/"
    dict=("-dict=$base.dict")
  fi
  echo "== $target for ${seconds}s"
  if scripts/soak-confine "$box" -- "./$target" corpus "${dict[@]}" \
      -max_total_time="$seconds" -timeout=20 -rss_limit_mb=4096 -print_final_stats=1 \
      -artifact_prefix="artifacts/$target-" > "$out/$target.log" 2>&1; then
    grep -E "^stat::number_of_executed_units|^stat::peak_rss_mb" "$out/$target.log" || true
  else
    status=1
    echo "FAILED: $target (log: $out/$target.log, inputs in $out/artifacts/)"
    grep -E "ERROR|finding|SUMMARY|artifact|soak-confine" "$out/$target.log" | head -20 || true
  fi
  # What the run found, back where the next run and the person reading the log look for it.
  cp -n "$box/corpus"/* "$corpus"/ 2>/dev/null || true
  for artifact in "$box/artifacts"/*; do
    [ -e "$artifact" ] && cp "$artifact" "$out/artifacts/"
  done
  rm -rf "$box"
done
exit $status

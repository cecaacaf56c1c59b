#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# into build/fuzz and runs each for a bounded time from the seed corpus in fuzz/corpus: the save
# file, the hash file, a scene or template file, a headless script. Exits non-zero when a target
# crashes, hangs, breaks a property or leaves its work folder behind.
#   FUZZ_SECONDS  seconds per target (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET="${FUZZ_SECONDS:-20}"
BUILD=build/fuzz
cmake -S fuzz -B "$BUILD" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)"
for target in save_file hash_file scene_file script; do
  work="$BUILD/work/$target"
  artifacts="$BUILD/artifacts/$target/"
  mkdir -p "$work" "$artifacts"
  echo "fuzz: $target for ${SECONDS_PER_TARGET}s"
  # New inputs go to the work folder; the seed corpus in the repository stays as it is.
  "$BUILD/${target}_fuzzer" "$work" "fuzz/corpus/$target" \
    -max_total_time="$SECONDS_PER_TARGET" -timeout=5 -rss_limit_mb=2048 -max_len=4096 \
    -artifact_prefix="$artifacts" -print_final_stats=1 2>"$BUILD/$target.log" &
  pid=$!
  wait "$pid" \
    || { tail -n 40 "$BUILD/$target.log"; echo "fuzz: $target failed; inputs in $artifacts" >&2; exit 1; }
  grep -E "^stat::number_of_executed_units|^#[0-9]+ +DONE" "$BUILD/$target.log" | tail -n 2
  # The target's folder for its input files is named after its process.
  for base in /dev/shm "${TMPDIR:-/tmp}"; do
    for left in "$base/stackworks-fuzz-$pid" "$base/stackworks-fuzz-$pid"-*; do
      if [[ -e "$left" ]]; then
        echo "fuzz: $target left $left behind" >&2
        exit 1
      fi
    done
  done
done
echo "fuzz: all targets ran clean"

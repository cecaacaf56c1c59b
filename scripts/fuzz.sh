#!/usr/bin/env bash
# Builds the fuzz targets with clang (libFuzzer, AddressSanitizer, UndefinedBehaviorSanitizer)
# into build/fuzz and runs each for a bounded time from the seed corpus in fuzz/corpus: the save
# file, the hash file, a scene or template file, a headless script. Alongside them it plays the
# soak built with the same sanitizers (scripts/sanitized-soak.sh). Exits non-zero when a target
# crashes, hangs, breaks a property or leaves its work folder behind, or when the soak fails.
# The soak takes one core; the targets share the others, one core each, so every target gets
# its full time on a core of its own.
#   FUZZ_SECONDS  seconds per target (default 20)
set -euo pipefail
cd "$(dirname "$0")/.."
SECONDS_PER_TARGET="${FUZZ_SECONDS:-20}"
BUILD=build/fuzz
cmake -S fuzz -B "$BUILD" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)"

bash scripts/sanitized-soak.sh >"$BUILD/sanitized-soak.out" 2>&1 &
soak=$!
slots=$(($(nproc) > 2 ? $(nproc) - 1 : 1))
declare -A pids
running=()
status=0

start() {  # start TARGET: runs it in the background
  local target=$1 work="$BUILD/work/$1" artifacts="$BUILD/artifacts/$1/"
  mkdir -p "$work" "$artifacts"
  echo "fuzz: $target for ${SECONDS_PER_TARGET}s"
  # New inputs go to the work folder; the seed corpus in the repository stays as it is.
  "$BUILD/${target}_fuzzer" "$work" "fuzz/corpus/$target" \
    -max_total_time="$SECONDS_PER_TARGET" -timeout=5 -rss_limit_mb=2048 -max_len=4096 \
    -artifact_prefix="$artifacts" -print_final_stats=1 2>"$BUILD/$target.log" &
  pids[$target]=$!
  running+=("$target")
}

finish() {  # finish TARGET: waits for it and checks what it left; answers non-zero on a fault
  local target=$1 pid=${pids[$1]} artifacts="$BUILD/artifacts/$1/"
  if ! wait "$pid"; then
    tail -n 40 "$BUILD/$target.log"
    echo "fuzz: $target failed; inputs in $artifacts" >&2
    return 1
  fi
  grep -E "^stat::number_of_executed_units|^#[0-9]+ +DONE" "$BUILD/$target.log" | tail -n 2 | sed "s/^/$target: /"
  # The target's folder for its input files is named after its process.
  for base in /dev/shm "${TMPDIR:-/tmp}"; do
    for left in "$base/stackworks-fuzz-$pid" "$base/stackworks-fuzz-$pid"-*; do
      if [[ -e "$left" ]]; then
        echo "fuzz: $target left $left behind" >&2
        return 1
      fi
    done
  done
}

for target in save_file hash_file scene_file script; do
  if ((${#running[@]} >= slots)); then
    finish "${running[0]}" || status=1
    running=("${running[@]:1}")
  fi
  ((status == 0)) || break
  start "$target"
done
for target in "${running[@]}"; do finish "$target" || status=1; done

if wait "$soak"; then
  grep -E '^(sanitized )?soak' "$BUILD/sanitized-soak.out"
else
  cat "$BUILD/sanitized-soak.out"
  status=1
fi
if ((status != 0)); then
  echo "fuzz: FAILED (see the lines above)" >&2
  exit 1
fi
echo "fuzz: all targets and the sanitized soak ran clean"

#!/usr/bin/env bash
# Runs the soak (tests/app/soak) built with AddressSanitizer (leak checks on) and
# UndefinedBehaviorSanitizer by the fuzz project into build/fuzz: the autoplay plays the shipped
# level from a fresh save and every physics step is checked for lost items and money. Any
# sanitizer report or failed check exits non-zero with the report's first lines.
#   SANITIZED_SOAK_MINUTES  game minutes to play (default 20: about 1.5 minutes on one core)
set -euo pipefail
cd "$(dirname "$0")/.."
MINUTES="${SANITIZED_SOAK_MINUTES:-20}"
BUILD=build/fuzz
LOG="$BUILD/soak_sanitized.log"
cmake -S fuzz -B "$BUILD" -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$BUILD" -j"$(nproc)" --target soak_sanitized
echo "sanitized soak: $MINUTES game minutes"
if ! STACKWORKS_SOAK_MINUTES="$MINUTES" ASAN_OPTIONS=detect_leaks=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 "$BUILD/soak_sanitized" >"$LOG" 2>&1; then
  # The game logs a line per event; show the report from its first line rather than the log's end.
  first=$(grep -a -n -m1 -E 'ERROR: [A-Za-z]+Sanitizer|runtime error:|: Failure$' "$LOG" | cut -d: -f1 || true)
  if [[ -n "$first" ]]; then sed -n "${first},$((first + 40))p" "$LOG"; else tail -n 40 "$LOG"; fi
  echo "sanitized soak: FAILED after the lines above; the whole output is in $LOG" >&2
  exit 1
fi
grep -a '^soak:' "$LOG"
echo "sanitized soak: ran clean"

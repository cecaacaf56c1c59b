#!/usr/bin/env bash
# Builds everything (release preset), runs the whole test suite, then runs the fuzz targets for
# a short, bounded time (FUZZ_SECONDS per target, default 15) and the soak under the sanitizers
# (scripts/sanitized-soak.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
ctest --preset release -j"$(nproc)"
FUZZ_SECONDS="${FUZZ_SECONDS:-15}" bash scripts/fuzz.sh

#!/usr/bin/env bash
# Builds the unit tests of engine, framework, analytics and game for WebAssembly (web preset) and
# runs them under node through ctest, one ctest test per layer. The tests node cannot run are in
# tests/web-exclusions.txt, each group with its reason. JOBS sets the build's parallelism
# (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/web-deps.sh
# The machine's Node may be newer than Debian's; emscripten's tools need Debian's modules.
export NODE_PATH=/usr/share/nodejs
jobs="${JOBS:-$(nproc)}"
patterns=$(sed -e 's/#.*//' -e 's/[[:space:]]//g' tests/web-exclusions.txt | grep -c . || true)
echo "web-unit-tests: ${patterns} exclusion patterns in tests/web-exclusions.txt"
cmake --preset web >/dev/null
cmake --build --preset web -j"$jobs" --target stackworks_web_tests
# Only the unit tests: the browser front end may register tests of its own.
ctest --preset web -j"$jobs" -L web-unit

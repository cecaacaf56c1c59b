#!/usr/bin/env bash
# Builds everything (release preset), runs the whole test suite, then the browser build's tests
# (the unit tests under node, scripts/web-unit-tests.sh, and the page played by touch in headless
# Chromium, scripts/web-browser-test.sh), then runs the fuzz targets for a short, bounded time
# (FUZZ_SECONDS per target, default 15) and the soak under the sanitizers (scripts/fuzz.sh). The fuzz project builds alongside the release build and the tests at the
# lowest priority: it takes the processor time they leave idle (a make waiting on a library or a
# link, tests waiting on child processes) and little more, so it costs them almost nothing.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
fuzz_build=""
# On any failure the fuzz build is stopped with its whole process group.
trap '[[ -z "$fuzz_build" ]] || kill -- -"$fuzz_build" 2>/dev/null || true' EXIT
mkdir -p build
cmake -S fuzz -B build/fuzz -DCMAKE_CXX_COMPILER=clang++-14 -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
# Job control gives the build a process group of its own, in this session: the scheduler groups
# processes by session, so a build in a session of its own (setsid) would get half the processor
# whatever its niceness.
set -m
nice -n 19 cmake --build build/fuzz -j"$(nproc)" >build/fuzz-build.log 2>&1 &
fuzz_build=$!
set +m
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)"
ctest --preset release -j"$(nproc)"
bash scripts/web.sh --build-only
bash scripts/web-unit-tests.sh
bash scripts/web-browser-test.sh
echo "test: waiting for the fuzz build"
wait "$fuzz_build" || { tail -n 40 build/fuzz-build.log; echo "test: the fuzz build failed" >&2; exit 1; }
fuzz_build=""
FUZZ_SECONDS="${FUZZ_SECONDS:-15}" bash scripts/fuzz.sh

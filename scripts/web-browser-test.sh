#!/usr/bin/env bash
# Plays the web build by touch in headless Chromium on a phone-shaped screen and checks it
# against the desktop game's headless runner (tests/web/browser_test.py). Needs the web page
# (cmake --build --preset web --target stackworks_web) and the desktop game (release preset).
# Screenshots go to build/web/screenshots; CHROMIUM=/path/to/browser picks another Chromium.
set -euo pipefail
cd "$(dirname "$0")/.."
# Debian's python3-websocket lives in the system interpreter's packages.
python=/usr/bin/python3
[ -x "$python" ] || python=python3
exec "$python" tests/web/browser_test.py build/web/app build/release/app/stackworks build/web/screenshots

#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it. Extra arguments go to the game.
# Without a display the game runs its headless demo; this says how to see it all the same.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
cmake --build --preset release -j"$(nproc)" --target stackworks
game=build/release/app/stackworks
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [[ " $* " != *" --headless "* ]]; then
  echo "play: no display, so the game runs its headless demo. To see the game without a display:"
  echo "play:   xvfb-run -a $game --screenshot shot.png --after 6"
fi
exec "$game" "$@"

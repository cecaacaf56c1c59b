#!/usr/bin/env bash
# The windowed game with no way to play sound (SDL told to use an audio driver that does not
# exist) reaches the level, exits 0 and says once that it plays without sound.
# usage: silent-window.sh STACKWORKS_BINARY     (exit 77, a skip, when xvfb-run is missing)
set -euo pipefail
game=$1
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing"; exit 77; }
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
status=0
SDL_AUDIODRIVER=nosuchdriver xvfb-run -a -s "-screen 0 640x360x24" \
    "$game" --width 640 --height 360 --data-dir "$data/game" --script - >"$data/out" 2>"$data/err" <<SCRIPT || status=$?
wait 5
dump
SCRIPT
[ "$status" -eq 0 ] || { cat "$data/err"; echo "the game exited with $status"; exit 1; }
grep -q '"scene":"Main"' "$data/out" || { cat "$data/out" "$data/err"; echo "no dump in the level"; exit 1; }
lines=$(grep -c "playing without sound" "$data/err" || true)
[ "$lines" -eq 1 ] || { cat "$data/err"; echo "expected one line about playing without sound, got $lines"; exit 1; }
grep "playing without sound" "$data/err"

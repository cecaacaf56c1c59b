#!/usr/bin/env bash
# Whole-process benchmark of the windowed build under Xvfb with Mesa's software renderer:
# frames per second and the time from start to the first frame of the main scene, on the
# shipped level and on a generated floor of BOXES boxes (default 2000).
# usage: bench/window_fps.sh [STACKWORKS_BINARY] [SECONDS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
game=${1:-$root/build/release/app/stackworks}
seconds=${2:-10}
boxes=${BOXES:-2000}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# A copy of the screenshot fixture whose floor holds a square grid of `boxes` boxes.
cp -r "$root/tests/fixtures/window" "$work/assets"
python3 - "$work/assets/scenes/Floor.json" "$boxes" <<'PY'
import json, math, sys
path, count = sys.argv[1], int(sys.argv[2])
side = math.ceil(math.sqrt(count))
scene = json.load(open(path))
grid = {"name": "Crowd", "children": []}
for i in range(count):
    x, z = i % side, i // side
    grid["children"].append({"name": f"B{i}", "position": [(x - side / 2) * 0.45, 0.2, (z - side / 2) * 0.45],
                             "components": [{"type": "Renderer", "fields": {"mesh": 0, "meshSize": [0.3, 0.3, 0.3],
                              "material": {"color": [0.8, 0.5 + 0.3 * (x % 2), 0.3]}}}]})
scene["objects"].append(grid)
json.dump(scene, open(path, "w"))
PY

measure() {  # measure LABEL MAIN_SCENE [game options...]
    local label=$1 scene=$2
    shift 2
    printf 'wait %s\n' "$((seconds + 4))" | xvfb-run -a -s "-screen 0 1280x720x24" \
        "$game" --width 1280 --height 720 --data-dir "$work/data-$label" --script - "$@" 2>"$work/$label.log" >/dev/null
    local first fps
    first=$(grep -o "first frame of $scene after [0-9.]* s" "$work/$label.log" | grep -o '[0-9.]* s' || echo "?")
    fps=$(grep -o "fps [0-9.]* in $scene ([0-9]* frames in [0-9.]* s)" "$work/$label.log" || echo "fps ?")
    echo "$label: first frame of $scene after $first; $fps"
}

echo "windowed build, 1280x720, $(nproc) cores, $(xvfb-run -a glxinfo -B 2>/dev/null | grep -o 'renderer string: .*' || echo 'Mesa')"
measure shipped Main
measure "boxes-$boxes" Floor --assets "$work/assets"

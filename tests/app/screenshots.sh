#!/usr/bin/env bash
# Drives the windowed build under Xvfb with scripts and checks the screenshots it writes:
# the splash and the shipped floor, then a fixture floor with every mesh shape, a textured
# belt, a transparent box and a grid of boxes, and the same with the console open.
# Then the UI fixture: a world label over a box, a screen label, two buttons and a shop panel
# under a canvas, on the desktop window and on a phone-shaped one.
# Then the tutorial on the shipped level: a step's arrow with its hint, and a camera zoom.
# Then the shop script on the shipped level: the counter showing the balance and the open shop.
# Then the three machines of the shipped level at work, and the shipped level's answers to the
# player: a refusing pad's red flash and a "+N" money popup.
# The shipped, shop and UI runs also steer, press keys and click buttons, and must print the
# very dumps the headless runner prints for the same script.
# PNGs stay in OUT for a look.
# usage: screenshots.sh STACKWORKS_BINARY FIXTURES_DIR OUT_DIR
set -euo pipefail
game=$1 fixtures=$2 out=$3
here=$(cd "$(dirname "$0")" && pwd)
width=1280 height=720
rm -rf "$out" && mkdir -p "$out"
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT
# Settings come from here, never from the real config folder.
export STACKWORKS_CONFIG_DIR="$data/config"

run() {  # run NAME [game options...] < script
    local name=$1
    shift
    xvfb-run -a -s "-screen 0 ${width}x${height}x24" \
        "$game" --width "$width" --height "$height" --data-dir "$data/$name" --script - "$@" \
        >"$out/$name.out" 2>"$out/$name.err" || { cat "$out/$name.err"; echo "$name: the game failed"; exit 1; }
}

same_dumps() {  # same_dumps NAME [game options...] < script: the headless runner prints NAME's dumps
    local name=$1
    shift
    "$game" --headless --data-dir "$data/$name.headless" --script - "$@" >"$out/$name.headless.out" \
        2>"$out/$name.headless.err" || { cat "$out/$name.headless.err"; echo "$name: the headless run failed"; exit 1; }
    cmp -s "$out/$name.out" "$out/$name.headless.out" ||
        { diff "$out/$name.out" "$out/$name.headless.out" | head -c 3000; echo "$name: the front ends differ"; exit 1; }
}

expect_scene() {  # expect_scene NAME SCENE: the run's dump lines name that scene
    grep -q "\"scene\":\"$2\"" "$out/$1.out" || { cat "$out/$1.out" "$out/$1.err"; echo "$1: no dump in $2"; exit 1; }
}

shipped_script="wait 1
dump
screenshot $out/splash.png
wait 4
dump
screenshot $out/main.png
move -6 2.8
input 1 0 0.5
key Space
frames 3
dump"
run shipped <<<"$shipped_script"
expect_scene shipped Bootstrap
expect_scene shipped Main
same_dumps shipped <<<"$shipped_script"

run fixture --assets "$fixtures/window" <<SCRIPT
wait 2.5
dump
screenshot $out/floor.png
key F1
frames 3
screenshot $out/console.png
SCRIPT
expect_scene fixture Floor
# Nothing moves in the fixture, so only the console overlay (F1) can tell the frames apart.
if cmp -s "$out/floor.png" "$out/console.png"; then echo "console: F1 showed no overlay"; exit 1; fi

# Text and the animated card give the splash hundreds of colours; the fixture floor is shaded.
python3 "$here/check_png.py" "$out/splash.png" $width $height 100
# The shipped level: floor, walls, the player, two belts and the stations (over 1,000 colours).
python3 "$here/check_png.py" "$out/main.png" $width $height 600
python3 "$here/check_png.py" "$out/floor.png" $width $height 800
python3 "$here/check_png.py" "$out/console.png" $width $height 800

# The UI fixture: a green world label "12 / 20" over the box at the middle of the view (and
# nowhere near the top), an interactable button in full blue with the coin sprite in its
# label bottom right, and a dimmed one bottom left that never shows the full blue.
labels_script="wait 1
dump
screenshot $out/labels.png
click Shop/Close
click Upgrade Button
dump"
run labels --assets "$fixtures/window/ui" <<<"$labels_script"
expect_scene labels Labels
same_dumps labels --assets "$fixtures/window/ui" <<<"$labels_script"
python3 "$here/check_png.py" "$out/labels.png" $width $height 200
region() { python3 "$here/check_region.py" "$out/labels.png" "$@"; }
shot() { python3 "$here/check_region.py" "$out/$1.png" "${@:2}"; }
region 540 240 200 80 0 255 0 40 200
region 0 0 1280 200 0 255 0 40 0 0
region 1016 624 240 72 41 115 199 12 3000
region 1016 624 240 72 250 199 51 20 100
region 24 528 240 72 41 115 199 12 0 0
# The shop panel: its purple background right of the middle, the belt icon's yellow in the
# second slot of the list (the hidden entry between takes no room and its red never shows),
# the box icon's cardboard in the first.
region 956 170 300 260 64 26 102 12 20000
region 968 298 48 56 255 204 38 30 40
region 968 234 48 56 255 204 38 30 0 0
region 968 234 48 56 209 148 82 20 200
region 956 170 300 260 255 0 0 40 0 0

# The sales pad's sign in the shipped level's first view: on its dark plate at the pad's near
# edge, the green badge (drawn as it is in the sheet, unlit, so unlike the lit pad's green) and
# the white word; the pad's own green right behind it.
shot main 150 355 130 40 71 204 107 8 60
shot main 150 355 130 40 255 255 255 20 80
shot main 150 355 130 40 42 37 57 10 1200
shot main 150 320 130 35 84 225 110 8 1500

# The tutorial on the shipped level up to its fourth step: the first step's arrow over the cash
# by the start with its hint at the top, then the delivery step's zoom onto the belt.
tutorial_script=$(awk -v out="$out" '
    { print }
    /^dump$/ { dumps++ }
    /^dump$/ && dumps == 1 { print "screenshot " out "/tutorial-hint.png" }
    /^dump$/ && dumps == 4 { print "screenshot " out "/tutorial-zoom.png"; exit }' "$here/../../assets/scripts/tutorial.txt")
run tutorial <<<"$tutorial_script"
same_dumps tutorial <<<"$tutorial_script"
grep -q '"follow":"Delivery Step".*"fieldOfView":30' "$out/tutorial.out" ||
    { echo "tutorial: no dump of the zoom onto the delivery step"; exit 1; }
shot tutorial-hint 200 88 880 52 255 224 76 40 300
shot tutorial-hint 660 130 220 300 255 217 25 30 150
shot tutorial-zoom 200 88 880 52 255 224 76 40 300
# The zoom: the cyan drop zone beside the belt covers about twice the pixels of the wide view.
shot tutorial-hint 0 150 1280 570 66 215 235 20 1000 5000
shot tutorial-zoom 0 150 1280 570 66 215 235 20 7000

# The shop script on the shipped level, on saves where the tutorial opened the shop pad (both
# front ends start from the same one): two road trips, the shop pad, a click on the first
# upgrade. The window prints the headless dumps; its screenshots show the counter rolled to the
# balance (the coin at the top centre, no shop yet) and the open shop with only the first BUY
# in full blue (the others cost more than the balance).
shop_script=$(sed "s|^screenshot |screenshot $out/|" "$here/../../assets/scripts/shop.txt")
for folder in shop shop.headless; do
    "$game" --headless --data-dir "$data/$folder" --script "$here/../../assets/scripts/tutorial.txt" \
        >"$out/$folder.tutorial.out" 2>&1 || { tail "$out/$folder.tutorial.out"; echo "$folder: the tutorial failed"; exit 1; }
done
run shop <<<"$shop_script"
same_dumps shop <<<"$shop_script"
shot hud-balance 510 16 260 60 250 199 51 20 100
shot hud-balance 280 88 720 628 41 115 199 12 0 0
shot shop-open 848 180 124 56 41 115 199 12 3000
shot shop-open 848 268 124 400 41 115 199 12 0 0

# The machines on the shipped level, bought with developer money after the tutorial: the dump
# shows the arm mid-cycle with a box, the drone on its way with a full load and the truck loaded;
# the screenshot the arm's orange by the stamper, the drone's white body over the road and the
# truck's blue cab at the south wall; five seconds later the cab is gone (driven off) and the
# drone has landed at the sales point.
machines_script=$(sed "s|^screenshot |screenshot $out/|" "$here/../../assets/scripts/machines.txt")
for folder in machines machines.headless; do
    "$game" --headless --data-dir "$data/$folder" --script "$here/../../assets/scripts/tutorial.txt" \
        >"$out/$folder.tutorial.out" 2>&1 || { tail "$out/$folder.tutorial.out"; echo "$folder: the tutorial failed"; exit 1; }
done
run machines --dev <<<"$machines_script"
same_dumps machines --dev <<<"$machines_script"
python3 - "$out/machines.out" <<'CHECK' || { echo "machines: not all three at work"; exit 1; }
import json, sys
d = json.loads(open(sys.argv[1]).read().splitlines()[-2])
arm, drone, truck = d["robots"][0], d["drones"][0], d["trucks"][0]
assert arm["active"] and arm["state"] != "IDLE" and arm["carrying"], arm
assert drone["active"] and drone["state"] in ("Delivering", "Returning") and drone["load"] > 0, drone
assert truck["active"] and truck["delivered"] > 0, truck
CHECK
shot machines 860 120 200 200 242 140 25 45 300
shot machines 0 0 420 200 217 222 230 25 300
shot machines 680 540 240 180 51 102 204 25 3000
shot machines-later 680 540 240 180 51 102 204 25 0 500
shot machines-later 150 240 160 120 217 222 230 25 300

# The autoplay in the window: the whole level from a fresh save at --speed 50 (under a minute
# of real time), with the balancing report and a screenshot each time the factory grows. The
# same run headless, on the same fixed clock, unlocks the same areas at the same moments.
"$game" --headless --autoplay --data-dir "$data/autoplay.headless" --report "$out/autoplay.headless" \
    >"$out/autoplay.headless.out" 2>"$out/autoplay.headless.err" ||
    { tail "$out/autoplay.headless.err"; echo "autoplay: the headless run did not complete the level"; exit 1; }
complete=$(sed -n 's/^autoplay \([0-9]*\):\([0-9.]*\) everything unlocked$/\1 \2/p' "$out/autoplay.headless.out")
[ -n "$complete" ] || { echo "autoplay: the headless run never said the level was complete"; exit 1; }
minutes=$(awk -v c="$complete" 'BEGIN { split(c, t, " "); printf "%.3f", t[1] + t[2] / 60 + 0.1 }')
xvfb-run -a -s "-screen 0 ${width}x${height}x24" \
    "$game" --width "$width" --height "$height" --data-dir "$data/autoplay" --autoplay --speed 50 \
    --minutes "$minutes" --report "$out/autoplay" >"$out/autoplay.out" 2>"$out/autoplay.err" ||
    { tail "$out/autoplay.err"; echo "autoplay: the windowed run failed"; exit 1; }
cmp -s "$out/autoplay/unlocks.csv" "$out/autoplay.headless/unlocks.csv" ||
    { diff "$out/autoplay/unlocks.csv" "$out/autoplay.headless/unlocks.csv"; echo "autoplay: the front ends differ"; exit 1; }
grep -q 'everything unlocked' "$out/autoplay.out" || { echo "autoplay: the window did not complete the level"; exit 1; }
growth=("$out"/autoplay/growth-*.png)
[ "${#growth[@]}" -ge 4 ] || { echo "autoplay: only ${#growth[@]} growth screenshots"; exit 1; }
for shot in "${growth[0]}" "${growth[$(( ${#growth[@]} / 2 ))]}" "$out/autoplay/growth-complete.png"; do
    python3 "$here/check_png.py" "$shot" $width $height 600
done

# The game answering the player on the shipped level: raw boxes from the generator carried onto
# the green sales pad, which takes only stacked goods, so the pad under the player flashes red
# and a second later is back to its colour; then the tutorial cash collected, whose "+50" with
# the coin rises over the player in the popup's yellow (nowhere near there before).
feedback_script="wait 6
move 3 2.9
wait 2
move -6 -1
screenshot $out/refusal.png
wait 1
screenshot $out/refusal-after.png
dump
move 1.5 -1.5
wait 1.1
screenshot $out/money-popup.png
dump"
run feedback <<<"$feedback_script"
same_dumps feedback <<<"$feedback_script"
grep -q '"name":"Money Popup","text":"+50 ' "$out/feedback.out" || { echo "feedback: no +50 popup in the dump"; exit 1; }
shot refusal 150 325 130 65 242 31 25 40 1500
shot refusal-after 150 325 130 65 242 31 25 40 0 0
shot money-popup 550 200 180 55 255 219 51 30 500
shot refusal 550 200 180 55 255 219 51 30 0 0

# The character and the stamper, from fresh saves. The character walks off the pallet's pickup
# point with a full stack: its orange cap and skin show by the pallet (the plain body had
# neither). The first boxes dropped by the belt reach the press: 2.6 s on the head is down on a
# box, its red in the band above the belt where the raised head (0.2 s before) does not reach.
walk_script="wait 6
move -6 2.8
wait 6
input 0 -1 0.6
screenshot $out/walking.png
dump"
run walking <<<"$walk_script"
same_dumps walking <<<"$walk_script"
shot walking 100 100 400 300 245 110 40 40 200
shot walking 100 100 400 300 250 205 160 30 100
press_script="wait 6
move 1.5 -1.5
wait 2.5
move 3 2.9
wait 5
move 3 0.6
frames 144
screenshot $out/press-up.png
frames 12
screenshot $out/press-down.png
dump"
run press <<<"$press_script"
same_dumps press <<<"$press_script"
shot press-up 300 280 140 60 214 51 40 40 0 50
shot press-down 300 280 140 60 214 51 40 40 500

# The same fixture on a 720 x 1280 window: the panel scaled by 0.5625, still at the right edge.
width=720 height=1280
run labels-phone --assets "$fixtures/window/ui" <<SCRIPT
wait 1
screenshot $out/labels-phone.png
click Shop/Close
SCRIPT
phone() { python3 "$here/check_region.py" "$out/labels-phone.png" "$@"; }
phone 538 534 168 144 64 26 102 12 8000
phone 0 0 530 1280 64 26 102 12 0 0

# The settings panel open over the shipped level after a few presses, on a config folder of its
# own so that no other run starts from what it chose; headless, the same presses print the same
# dumps. The panel's colour fills its margin left of the rows.
width=1280 height=720
settings_script="wait 5
click Settings Button
click Music/Up
click Mute/Toggle
dump
screenshot $out/settings.png"
STACKWORKS_CONFIG_DIR="$data/settings-config" run settings <<<"$settings_script"
STACKWORKS_CONFIG_DIR="$data/settings-config.headless" same_dumps settings <<<"$settings_script"
grep -q '"settings":{"musicVolume":0.7,"effectsVolume":0.8,"muted":true' "$out/settings.out" ||
    { cat "$out/settings.out"; echo "settings: the presses did not reach the settings"; exit 1; }
python3 "$here/check_region.py" "$out/settings.png" 382 200 18 360 33 43 82 12 5000
# F11 in the window goes through the same setting: the dump and the file both say full screen.
STACKWORKS_CONFIG_DIR="$data/settings-key-config" run settings-key <<<"wait 1
key F11
frames 2
dump"
grep -q '"fullscreen":true' "$out/settings-key.out" || { cat "$out/settings-key.out"; echo "settings-key: F11 left the setting"; exit 1; }
grep -q '"fullscreen": true' "$data/settings-key-config/settings.json" ||
    { echo "settings-key: F11 was not written to the settings file"; exit 1; }

#!/usr/bin/python3
"""The web build played by touch in headless Chromium on a phone-shaped screen.

    browser_test.py PAGE_DIR HEADLESS_BINARY OUT_DIR

PAGE_DIR holds stackworks.html, .js, .wasm and .data (copied to a temporary folder and served
on 127.0.0.1); HEADLESS_BINARY is the desktop game, whose headless runner gives the figures
the browser must match. Steps: start-up and screenshots; the road (pallet, sales point, money
pile) walked by touch from a fresh save, its money compared with the headless runner's; the
save kept over a reload; a desktop save with the shop pad open loaded into the page and the
shop opened by touch; frames per second. Prints one JSON summary line; exits 1 on the first
check that fails, with the step, what was seen, the last dump and the page's last console
lines.
"""

import base64
import json
import math
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time
from functools import partial
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import png_check  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PAGE_FILES = ["stackworks.html", "stackworks.js", "stackworks.wasm", "stackworks.data"]
SCREEN = (390, 844)  # CSS pixels
SCALE = 2
# Where the steering finger goes down: the lower middle of the screen, clear of the HUD's
# buttons along the edges, with room for a full drag in every direction.
FINGER_BASE = (195.0, 620.0)
FINGER = 1
# The stick's geometry (CSS pixels): full speed at STICK_RADIUS from the base, nothing inside
# DEAD_ZONE of it, linear between. Used to choose drag lengths for the slower steps near a
# target; the closed loop makes up for any difference.
STICK_RADIUS = 80.0
DEAD_ZONE = 0.15
FULL_DRAG = 100.0  # past the radius: full speed
# A touch event takes about a frame to reach the game (0.05-0.15 s under SwiftShader), and the
# position it was chosen from is a correction old by then, so the player walks on the old
# course for about two corrections. Near the target the speed is cut to a rate times the
# distance left that covers at most half of it in that time: no overshoot, however slow the
# machine's frames.
STEER_PERIOD = 0.1  # seconds between corrections of the finger
TOP_SPEED = 5.0  # world units per second at full deflection (the level's player)
MAX_APPROACH_RATE = 2.0  # per second
SLOWEST = 0.1  # least fraction of full speed, so the player still arrives
ARRIVED = 0.15  # lift the finger this close to the target (world units)...
TOLERANCE = 0.25  # ...and require the player to stand at most this far from it
# The road of assets/scripts/road.txt (world x, z) and the shop pad of assets/scripts/shop.txt.
PALLET = (-6.0, 2.8)
SALES = (-6.0, -1.0)
MONEY_PILE = (-6.0, -4.0)
SHOP_PAD = (-2.0, 4.5)
SALES_PILE = "Sales Money Pile"
SETTLE_TIME = 6.0
TRACE = bool(os.environ.get("STACKWORKS_TRACE_WALK"))  # game seconds before the scripts first move


class StepFailed(Exception):
    pass


class Run:
    """What the run has seen so far, for the failure message."""

    def __init__(self):
        self.step = "start"
        self.page = None
        self.last_dump = None

    def enter(self, step):
        self.step = step
        print(f"[{time.strftime('%H:%M:%S')}] {step}", flush=True)


RUN = Run()


def fail(message):
    raise StepFailed(message)


def wait(condition, timeout, what, interval=0.1):
    try:
        return cdp.wait_until(condition, timeout, what, interval)
    except TimeoutError as error:
        fail(str(error))


# --- the page's exported functions ------------------------------------------------------------


def call_json(page, function):
    """A `string` export's JSON, or None before the runtime or the game is up."""
    text = page.evaluate(
        f"(function () {{ try {{ return Module.ccall('{function}', 'string'); }} catch (e) {{ return ''; }} }})()"
    )
    return json.loads(text) if text else None


def dump(page):
    state = call_json(page, "stackworks_dump")
    if state is not None:
        RUN.last_dump = state
    return state


def stats(page):
    return call_json(page, "stackworks_stats")


def stored(page):
    return page.evaluate("typeof Module === 'object' ? (Module.stackworksStored || 0) : 0")


def position(state):
    x, _, z = state["player"]["position"]
    return x, z


def pile(state, name):
    for entry in state.get("piles", []):
        if entry["id"] == name:
            return entry["amount"]
    fail(f"no pile named {name!r} in the dump")


def steady(page, read, hold, timeout, what):
    """Waits until read(dump) keeps one value for `hold` seconds (and is not None); returns it."""
    since, value = [None], [None]

    def check():
        state = dump(page)
        current = read(state) if state else None
        if current is None or current != value[0]:
            value[0], since[0] = current, time.monotonic()
            return None
        return time.monotonic() - since[0] >= hold

    wait(check, timeout, f"{what} to hold steady for {hold} s", 0.1)
    return value[0]


# --- serving and starting ---------------------------------------------------------------------


class QuietHandler(SimpleHTTPRequestHandler):
    extensions_map = {
        **SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def log_message(self, *args):
        pass


def serve(folder):
    server = ThreadingHTTPServer(("127.0.0.1", 0), partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def copy_page(page_dir, into):
    missing = [name for name in PAGE_FILES if not os.path.isfile(os.path.join(page_dir, name))]
    if missing:
        fail(f"{page_dir} lacks {', '.join(missing)} (build the web target first)")
    for name in PAGE_FILES:
        shutil.copy(os.path.join(page_dir, name), into)


def run_headless(binary, script, data_dir):
    """Runs a script through the desktop game's headless runner; returns its dump lines."""
    result = subprocess.run(
        [binary, "--headless", "--script", script, "--data-dir", data_dir],
        cwd=REPO,
        capture_output=True,
        text=True,
        timeout=120,
    )
    if result.returncode != 0:
        fail(f"{binary} --script {script} exited {result.returncode}: {result.stderr[-800:]}")
    dumps = [json.loads(line) for line in result.stdout.splitlines() if line.startswith("{")]
    if not dumps:
        fail(f"{binary} --script {script} printed no dump line")
    return dumps


class Background:
    """A call run on a thread while the browser works; result() gives its value or raises."""

    def __init__(self, function, *args):
        self.value, self.error = None, None
        self.thread = threading.Thread(target=self._run, args=(function, *args), daemon=True)
        self.thread.start()

    def _run(self, function, *args):
        try:
            self.value = function(*args)
        except BaseException as error:  # handed to the caller of result()
            self.error = error

    def result(self, timeout=150):
        self.thread.join(timeout)
        if self.thread.is_alive():
            fail("the headless runner did not finish in time")
        if self.error:
            raise self.error
        return self.value


# --- start-up ---------------------------------------------------------------------------------


def wait_for_splash(page):
    def on_splash():
        figures = stats(page)
        return figures if figures and figures["scene"] == "splash" and figures["firstFrameMs"] >= 0 else None

    return wait(on_splash, 60, "the splash's first frame", 0.02)


def wait_for_main_scene(page, timeout=60):
    """Waits until the main scene runs (after the splash) and its game time reaches the
    scripts' settling time; returns (stats, dump)."""

    def in_main():
        figures = stats(page)
        if not figures or figures["scene"] == "splash" or figures["mainSceneMs"] < 0:
            return None
        state = dump(page)
        if not state or "player" not in state or state["time"] < SETTLE_TIME:
            return None
        return figures, state

    return wait(in_main, timeout, f"the main scene at game time {SETTLE_TIME} s", 0.1)


def check_png(path):
    width, height, colours = png_check.inspect(path)
    expected = (SCREEN[0] * SCALE, SCREEN[1] * SCALE)
    if (width, height) != expected:
        fail(f"{path} is {width}x{height}, not {expected[0]}x{expected[1]}")
    if not colours:
        fail(f"{path} is a single colour")


# --- walking by touch -------------------------------------------------------------------------


class Steering:
    """Screen directions to world directions on the floor (x, z), found by two short drags.

    The camera looks at the floor from above and behind, so each screen direction maps to a
    fixed floor direction; the columns of `matrix` are the floor directions of a drag to the
    right and of a drag up the screen (unit length)."""

    def __init__(self):
        self.matrix = None

    def screen_for(self, world):
        """The unit screen direction (right, up) that moves the player along `world`."""
        (a, b), (c, d) = self.matrix  # rows: world x, world z; columns: screen right, up
        det = a * d - b * c
        right = (d * world[0] - b * world[1]) / det
        up = (-c * world[0] + a * world[1]) / det
        length = math.hypot(right, up)
        return right / length, up / length


def drag_to(page, right, up, length):
    """Moves the steering finger `length` CSS pixels from its base along the screen direction
    (right, up); the page's y grows downwards."""
    page.touch_move(FINGER, FINGER_BASE[0] + right * length, FINGER_BASE[1] - up * length)


def stand_still(page, timeout=5):
    """Waits until the player's position stops changing; returns the dump."""
    steady(page, lambda s: tuple(round(v, 3) for v in position(s)), 0.3, timeout, "the player to stop")
    return RUN.last_dump


def probe(page, right, up, seconds):
    """Drags for `seconds` at half speed and returns the player's floor displacement."""
    start = position(stand_still(page))
    page.touch_down(FINGER, *FINGER_BASE)
    drag_to(page, right, up, drag_length(0.5))
    time.sleep(seconds)
    page.touch_up(FINGER)
    end = position(stand_still(page))
    moved = (end[0] - start[0], end[1] - start[1])
    length = math.hypot(*moved)
    if length < 0.05:
        fail(f"a drag ({right}, {up}) on the screen did not move the player (moved {length:.3f})")
    return moved[0] / length, moved[1] / length


def calibrate(page):
    """Finds the mapping with two short drags: up the screen, then to the left (on the shipped
    level these lead away from the cash by the start, towards the road)."""
    steering = Steering()
    up = probe(page, 0.0, 1.0, 0.35)
    left = probe(page, -1.0, 0.0, 0.35)
    right = (-left[0], -left[1])
    steering.matrix = ((right[0], up[0]), (right[1], up[1]))
    # A camera over the floor maps perpendicular screen directions to perpendicular floor ones.
    dot = right[0] * up[0] + right[1] * up[1]
    if abs(dot) > 0.35:
        fail(f"screen right {right} and up {up} are not perpendicular on the floor (dot {dot:.2f})")
    return steering, {"right": [round(v, 3) for v in right], "up": [round(v, 3) for v in up]}


class FrameCounter:
    """Main-scene frames and page time over the walks, for the frame rate while moving."""

    def __init__(self):
        self.frames, self.ms = 0, 0.0

    def add(self, before, after):
        self.frames += after["mainFrames"] - before["mainFrames"]
        self.ms += after["nowMs"] - before["nowMs"]

    def fps(self):
        return round(self.frames * 1000.0 / self.ms, 1) if self.ms > 0 else None


def drag_length(speed):
    """The drag, in CSS pixels, that walks at `speed` (a fraction of full speed)."""
    if speed >= 1.0:
        return FULL_DRAG
    return STICK_RADIUS * (DEAD_ZONE + (1.0 - DEAD_ZONE) * speed)


def walk(page, steering, target, counter, timeout=30):
    """Walks to `target` (x, z) with one finger: down near the lower middle of the screen, then
    moved towards the target every STEER_PERIOD from the player's position, slowing near it,
    lifted within ARRIVED. Returns the dump once the player stands."""
    for _attempt in range(3):
        before = stats(page)
        page.touch_down(FINGER, *FINGER_BASE)
        deadline = time.monotonic() + timeout
        correction = STEER_PERIOD  # seconds one correction takes, smoothed
        while True:
            tick = time.monotonic()
            state = dump(page)
            x, z = position(state)
            offset = (target[0] - x, target[1] - z)
            distance = math.hypot(*offset)
            if distance < ARRIVED:
                break
            if tick > deadline:
                page.touch_up(FINGER)
                fail(f"walking to {target}: still {distance:.2f} away at ({x:.2f}, {z:.2f}) after {timeout} s")
            right, up = steering.screen_for((offset[0] / distance, offset[1] / distance))
            rate = min(MAX_APPROACH_RATE, 0.5 / (2.0 * correction))
            speed = max(SLOWEST, min(1.0, distance * rate / TOP_SPEED))
            if TRACE:
                print(f"   t={state['time']:.2f} at ({x:.2f}, {z:.2f}) {distance:.2f} to go, speed {speed:.2f}"
                      f" (a correction takes {correction:.2f} s)")
            drag_to(page, right, up, drag_length(speed))
            time.sleep(max(0.0, STEER_PERIOD - (time.monotonic() - tick)))
            correction = 0.7 * correction + 0.3 * (time.monotonic() - tick)
        page.touch_up(FINGER)
        counter.add(before, stats(page))
        state = stand_still(page)
        x, z = position(state)
        if TRACE:
            print(f"   stopped at ({x:.2f}, {z:.2f})")
        if math.hypot(target[0] - x, target[1] - z) <= TOLERANCE:
            return state
    fail(f"walking to {target}: the player stopped at ({x:.2f}, {z:.2f}), more than {TOLERANCE} away")


# --- the steps --------------------------------------------------------------------------------


def play_road(page, steering, counter):
    """The road of assets/scripts/road.txt by touch; returns the money credited."""
    RUN.enter("b. road: to the pallet's pickup point")
    walk(page, steering, PALLET, counter)
    stack = steady(page, lambda s: s["player"]["stack"] or None, 3.0, 30, "the carried stack")
    print(f"   carried stack: {stack}")

    RUN.enter("b. road: to the sales point")
    walk(page, steering, SALES, counter)
    wait(lambda: dump(page)["player"]["stack"] == 0, 15, "the stack to be sold (stack 0)")
    sold = steady(page, lambda s: pile(s, SALES_PILE), 1.0, 10, "the sales money pile")
    if not sold:
        fail("the stack was sold but the sales money pile holds nothing")
    print(f"   sales money pile: {sold}")

    RUN.enter("b. road: to the money pile")
    money_before = dump(page)["money"]
    stores_before = stored(page)
    walk(page, steering, MONEY_PILE, counter)
    wait(lambda: dump(page)["money"] > money_before, 15, f"money above {money_before}")
    money = steady(page, lambda s: s["money"], 1.5, 15, "the money")
    return money, stores_before


def measure_fps(page, seconds=5.0):
    before = stats(page)
    time.sleep(seconds)
    after = stats(page)
    if after["mainFrames"] <= before["mainFrames"]:
        fail("no main-scene frame was drawn while standing still")
    return round((after["mainFrames"] - before["mainFrames"]) * 1000.0 / (after["nowMs"] - before["nowMs"]), 1)


def load_desktop_save(page, data_dir):
    """Writes a desktop save into the page's /save and stores it in IndexedDB."""
    files = {}
    for name in ("SaveData", "SaveData_hash"):
        path = os.path.join(data_dir, name)
        if not os.path.isfile(path):
            fail(f"the headless tutorial run left no {name} in {data_dir}")
        files[name] = base64.b64encode(open(path, "rb").read()).decode()
    before = stored(page)
    page.evaluate(
        "(function (files) { for (const name in files) {"
        " const bytes = Uint8Array.from(atob(files[name]), (c) => c.charCodeAt(0));"
        " FS.writeFile('/save/' + name, bytes); }"
        " Module.stackworksStore(); })(" + json.dumps(files) + ")"
    )
    wait(lambda: stored(page) > before, 15, "the written save to be stored (Module.stackworksStored)")


def play(page, args, work):
    summary = {}
    shots = []
    road_run = Background(run_headless, args.binary, "assets/scripts/road.txt", os.path.join(work, "road"))
    tutorial_dir = os.path.join(work, "tutorial")
    tutorial_run = Background(run_headless, args.binary, "assets/scripts/tutorial.txt", tutorial_dir)

    RUN.enter("a. start-up: splash")
    page.navigate(args.url)
    wait_for_splash(page)
    shots.append(page.screenshot(os.path.join(args.out, "splash.png")))
    if stats(page)["scene"] != "splash":
        fail("the splash was gone before its screenshot was taken")

    RUN.enter("a. start-up: the level")
    wait(
        lambda: (lambda f: f and f["mainSceneMs"] >= 0 and f["nowMs"] - f["mainSceneMs"] >= 1000)(stats(page)),
        60,
        "a second of the main scene",
    )
    shots.append(page.screenshot(os.path.join(args.out, "level.png")))
    figures = stats(page)
    summary["first_frame_ms"] = round(figures["firstFrameMs"])
    summary["main_scene_ms"] = round(figures["mainSceneMs"])
    print(f"   first frame {figures['firstFrameMs']:.0f} ms, main scene {figures['mainSceneMs']:.0f} ms")

    RUN.enter("b. road: waiting for the main scene's settling time")
    _, state = wait_for_main_scene(page)
    scene = state["scene"]
    if state["money"] != 0:
        fail(f"a fresh save starts with money {state['money']}")

    RUN.enter("b. road: calibrating the touch stick")
    steering, summary["steering"] = calibrate(page)
    print(f"   screen right -> floor {summary['steering']['right']}, screen up -> floor {summary['steering']['up']}")
    counter = FrameCounter()
    money, stores_before = play_road(page, steering, counter)
    summary["browser_money"] = money

    RUN.enter("c. the headless runner's road")
    headless = road_run.result()[-1]["money"]
    summary["headless_money"] = headless
    if money != headless:
        fail(f"the browser's road earned {money}, the headless runner's {headless}")

    RUN.enter("f. frames per second standing still")
    summary["fps"] = measure_fps(page)
    summary["fps_walking"] = counter.fps()
    print(f"   {summary['fps']} fps standing, {summary['fps_walking']} walking")

    RUN.enter("d. the save over a reload")
    wait(lambda: stored(page) > stores_before, 15, "the save to be stored after the money was credited")
    wait(lambda: not page.evaluate("Module.stackworksStoring"), 15, "the store to finish")
    page.reload()
    _, state = wait_for_main_scene(page)
    if state["scene"] != scene:
        fail(f"after the reload the scene is {state['scene']!r}, not {scene!r}")
    summary["reload_money"] = state["money"]
    if state["money"] != money:
        fail(f"after the reload the money is {state['money']}, not {money}")

    RUN.enter("e. the shop: a desktop save with the shop pad open")
    desktop_money = tutorial_run.result()[-1]["money"]
    load_desktop_save(page, tutorial_dir)
    page.reload()
    _, state = wait_for_main_scene(page)
    summary["desktop_save_money"] = state["money"]
    if state["money"] != desktop_money:
        fail(f"the desktop save loaded with money {state['money']}, the headless tutorial ended with {desktop_money}")
    walk(page, steering, SHOP_PAD, counter)
    wait(lambda: dump(page)["shop"]["open"], 10, "the shop to open (dump.shop.open)")
    time.sleep(0.5)  # the shop's panel slides in
    shots.append(page.screenshot(os.path.join(args.out, "shop.png")))

    for shot in shots:
        check_png(shot)
    summary["screenshots"] = [os.path.basename(shot) for shot in shots]
    if page.exceptions:
        fail(f"the page threw: {page.exceptions[-1]}")
    return summary


class Arguments:
    def __init__(self, argv):
        if len(argv) != 4:
            sys.exit(__doc__)
        self.page_dir, self.binary, self.out = (os.path.abspath(a) for a in argv[1:])
        self.chromium = os.environ.get("CHROMIUM") or shutil.which("chromium") or "chromium"
        self.url = None


def main(argv):
    args = Arguments(argv)
    os.makedirs(args.out, exist_ok=True)
    started = time.monotonic()
    work = tempfile.mkdtemp(prefix="stackworks-browser-")
    site = os.path.join(work, "site")
    os.makedirs(site)
    server = browser = None
    try:
        copy_page(args.page_dir, site)
        server = serve(site)
        args.url = f"http://127.0.0.1:{server.server_address[1]}/stackworks.html"
        browser = cdp.Browser(args.chromium, os.path.join(work, "profile"), os.path.join(work, "chromium.log"))
        RUN.page = page = cdp.Page(browser.page_socket_url())
        page.phone(*SCREEN, SCALE)
        seen = play(page, args, work)
        seen["wall_s"] = round(time.monotonic() - started, 1)
        first = ["browser_money", "headless_money", "reload_money", "first_frame_ms", "main_scene_ms", "fps"]
        print(json.dumps({**{key: seen.pop(key) for key in first}, "screenshots": seen.pop("screenshots"), **seen}))
        return 0
    except (StepFailed, cdp.CdpError, OSError, subprocess.SubprocessError, ValueError, KeyError, TypeError) as error:
        print(f"FAILED at step {RUN.step}: {type(error).__name__ if not isinstance(error, StepFailed) else ''}"
              f"{': ' if not isinstance(error, StepFailed) else ''}{error}")
        print(f"last dump: {json.dumps(RUN.last_dump)[:3000] if RUN.last_dump else '(none)'}")
        if RUN.page:
            try:
                status = RUN.page.evaluate("(document.getElementById('status') || {}).textContent || ''")
                print(f"page status line: {status!r}")
            except cdp.CdpError:
                pass
            print("last console lines:")
            for line in RUN.page.console[-15:]:
                print(f"   {line[:400]}")
        return 1
    finally:
        if browser:
            browser.close()
        if server:
            server.shutdown()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv))

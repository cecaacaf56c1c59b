#!/usr/bin/python3
"""The web build played by touch in headless Chromium on a phone-shaped screen.

    browser_test.py PAGE_DIR HEADLESS_BINARY OUT_DIR

PAGE_DIR holds stackworks.html, .js, .wasm and .data (copied to a temporary folder and served
on 127.0.0.1); HEADLESS_BINARY is the desktop game, whose headless runner gives the figures
the browser must match. Steps: start-up and screenshots; the road (pallet, sales point, money
pile) walked by touch from a fresh save, its money compared with the headless runner's; the
save kept over a reload and loaded by the desktop game; the clock stopped while the page is
hidden; a second tab refused while the first plays; a walk with the keyboard; the level on a landscape screen; a desktop save with the shop pad open loaded into the page and the
shop opened by touch; frames per second. Prints one JSON summary line; exits 1 on the first
check that fails, with the step, what was seen, the last dump and the page's last console
lines. STACKWORKS_TRACE_WALK=1 prints every steering correction.
"""

import base64
import json
import os
import shutil
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import cdp  # noqa: E402
import harness  # noqa: E402
import png_check  # noqa: E402
from game_page import GamePage, StepFailed, fail, pile, wait  # noqa: E402
from touch_walk import FrameCounter, SecondFinger, calibrate, walk  # noqa: E402

SCREEN = (390, 844)  # CSS pixels
SCALE = 2
# The road of assets/scripts/road.txt (world x, z) and the shop pad of assets/scripts/shop.txt.
PALLET = (-6.0, 2.8)
SALES = (-6.0, -1.0)
MONEY_PILE = (-6.0, -4.0)
SHOP_PAD = (-2.0, 4.5)
SALES_PILE = "Sales Money Pile"
SETTLE_TIME = 6.0  # game seconds the scripts wait before they first move
SUMMARY_KEYS = ["browser_money", "headless_money", "reload_money", "first_frame_ms", "main_scene_ms", "fps",
                "screenshots"]


class Run:
    """Where the run is, for the progress lines and the failure report."""

    def __init__(self):
        self.step = "start"
        self.game = None

    def enter(self, step):
        self.step = step
        print(f"[{time.strftime('%H:%M:%S')}] {step}", flush=True)


RUN = Run()


# --- start-up ---------------------------------------------------------------------------------


def wait_for_splash(game):
    def on_splash():
        figures = game.stats()
        return figures if figures and figures["scene"] == "splash" and figures["firstFrameMs"] >= 0 else None

    return wait(on_splash, 60, "the splash's first frame", 0.02)


def wait_for_main_scene(game, timeout=60):
    """Waits until the main scene runs (after the splash) and its game time reaches the
    scripts' settling time; returns the dump."""

    def in_main():
        figures = game.stats()
        if not figures or figures["scene"] == "splash" or figures["mainSceneMs"] < 0:
            return None
        state = game.dump()
        return state if state and "player" in state and state["time"] >= SETTLE_TIME else None

    return wait(in_main, timeout, f"the main scene at game time {SETTLE_TIME} s")


def check_png(path):
    width, height, colours = png_check.inspect(path)
    expected = (SCREEN[0] * SCALE, SCREEN[1] * SCALE)
    if os.path.basename(path).startswith("level-landscape"):
        expected = expected[::-1]
    if (width, height) != expected:
        fail(f"{path} is {width}x{height}, not {expected[0]}x{expected[1]}")
    if not colours:
        fail(f"{path} is a single colour")


def start_up(game, url, out, summary):
    RUN.enter("a. start-up: splash")
    game.page.navigate(url)
    wait_for_splash(game)
    shots = [game.page.screenshot(os.path.join(out, "splash.png"))]
    if game.stats()["scene"] != "splash":
        fail("the splash was gone before its screenshot was taken")

    RUN.enter("a. start-up: the level")
    wait(
        lambda: (lambda f: f and f["mainSceneMs"] >= 0 and f["nowMs"] - f["mainSceneMs"] >= 1000)(game.stats()),
        60,
        "a second of the main scene",
    )
    shots.append(game.page.screenshot(os.path.join(out, "level.png")))
    figures = game.stats()
    summary["first_frame_ms"] = round(figures["firstFrameMs"])
    summary["main_scene_ms"] = round(figures["mainSceneMs"])
    print(f"   first frame {figures['firstFrameMs']:.0f} ms, main scene {figures['mainSceneMs']:.0f} ms")
    return shots


# --- the road ---------------------------------------------------------------------------------


def play_road(game, steering, counter):
    """The road of assets/scripts/road.txt by touch; returns the money credited and the store
    count from before it was."""
    RUN.enter("b. road: to the pallet's pickup point")
    walk(game, steering, PALLET, counter)
    # The pallet gets a box every 2 s: a stack that holds for 3 s is as full as it gets.
    stack = game.steady(lambda s: s["player"]["stack"] or None, 3.0, 30, "the carried stack")
    print(f"   carried stack: {stack}")

    RUN.enter("b. road: to the sales point")
    walk(game, steering, SALES, counter)
    wait(lambda: game.dump()["player"]["stack"] == 0, 15, "the stack to be sold (stack 0)")
    sold = game.steady(lambda s: pile(s, SALES_PILE), 1.0, 10, "the sales money pile")
    if not sold:
        fail("the stack was sold but the sales money pile holds nothing")
    print(f"   sales money pile: {sold}")

    RUN.enter("b. road: to the money pile")
    money_before = game.dump()["money"]
    stores_before = game.stored()
    walk(game, steering, MONEY_PILE, counter)
    wait(lambda: game.dump()["money"] > money_before, 15, f"money above {money_before}")
    money = game.steady(lambda s: s["money"], 1.5, 15, "the money")
    return money, stores_before


def measure_fps(game, seconds=5.0):
    before = game.stats()
    time.sleep(seconds)
    after = game.stats()
    if after["mainFrames"] <= before["mainFrames"]:
        fail("no main-scene frame was drawn while standing still")
    return round((after["mainFrames"] - before["mainFrames"]) * 1000.0 / (after["nowMs"] - before["nowMs"]), 1)


# --- saves ------------------------------------------------------------------------------------


def reload_into_main(game):
    game.page.reload()
    return wait_for_main_scene(game)


def load_desktop_save(game, data_dir):
    """Writes a desktop save into the page's /save and stores it in IndexedDB."""
    files = {}
    for name in ("SaveData", "SaveData_hash"):
        path = os.path.join(data_dir, name)
        if not os.path.isfile(path):
            fail(f"the headless tutorial run left no {name} in {data_dir}")
        files[name] = base64.b64encode(open(path, "rb").read()).decode()
    before = game.stored()
    game.page.evaluate(
        "(function (files) { for (const name in files) {"
        " const bytes = Uint8Array.from(atob(files[name]), (c) => c.charCodeAt(0));"
        " FS.writeFile('/save/' + name, bytes); }"
        " Module.stackworksStore(); })(" + json.dumps(files) + ")"
    )
    wait(lambda: game.stored() > before, 15, "the written save to be stored (Module.stackworksStored)")


def read_page_save(game, into):
    """Copies the page's save files out of its /save into the folder `into`."""
    os.makedirs(into, exist_ok=True)
    for name in ("SaveData", "SaveData_hash"):
        text = game.page.evaluate(
            f"(function () {{ const b = FS.readFile('/save/{name}'); let s = '';"
            " for (let i = 0; i < b.length; i++) s += String.fromCharCode(b[i]); return btoa(s); })()"
        )
        with open(os.path.join(into, name), "wb") as f:
            f.write(base64.b64decode(text))


def page_save_on_the_desktop(game, args, work, money):
    """The save the page wrote, loaded by the desktop game: the same money, and a valid hash."""
    folder = os.path.join(work, "from-page")
    read_page_save(game, folder)
    script = os.path.join(work, "dump.txt")
    with open(script, "w") as f:
        # The save is read when the main scene loads, after the splash.
        f.write("wait 6\ndump\n")
    dumps, log = harness.run_headless(args.binary, script, folder, with_log=True)
    log_file = os.path.join(folder, "stackworks.log")
    if os.path.isfile(log_file):
        log += open(log_file, encoding="utf-8", errors="replace").read()
    if "Save data valid: True" not in log:
        fail("the desktop game did not find the page's save valid: " + log[-600:])
    if dumps[-1]["money"] != money:
        fail(f"the page's save loaded on the desktop with money {dumps[-1]['money']}, not {money}")
    return dumps[-1]["money"]


def hidden_page_pauses(game):
    """The game clock stands still while the page is hidden and runs again once it shows.
    Headless Chromium never hides its page, so the page's visibility is set by hand."""
    def set_hidden(hidden):
        state = "hidden" if hidden else "visible"
        game.page.evaluate(
            f"Object.defineProperty(document, 'hidden', {{configurable: true, get: () => {str(hidden).lower()}}});"
            f"Object.defineProperty(document, 'visibilityState', {{configurable: true, get: () => '{state}'}});"
            "document.dispatchEvent(new Event('visibilitychange'))"
        )

    set_hidden(True)
    wait(lambda: game.stats()["paused"], 5, "the page to pause once hidden")
    before = game.dump()["time"]
    time.sleep(1.5)
    after = game.dump()["time"]
    set_hidden(False)
    if after != before:
        fail(f"the game clock ran from {before} to {after} while the page was hidden")
    wait(lambda: game.dump()["time"] > after + 0.5, 10, "the game clock to run again once the page shows")


def tap_button(game, name):
    """A finger tapped at the centre of the button `name` names, found as a script's click
    finds it."""
    centre = json.loads(game.page.evaluate(f"Module.ccall('stackworks_button_centre', 'string', ['string'], [{json.dumps(name)}])"))
    if "error" in centre:
        fail(f"the button {name!r} cannot be tapped: {centre['error']}")
    game.page.touch_down(7, centre["x"], centre["y"])
    time.sleep(0.2)
    game.page.touch_up(7)


def second_tab_refused(browser, url):
    """A second tab of the game, while the first one plays, does not start a game on the same
    save: it says why on the page and runs nothing."""
    target, socket_url = browser.new_page()
    other = cdp.Page(socket_url)
    try:
        other.phone(*SCREEN, SCALE)
        other.navigate(url)
        status = "(no status line)"

        def refused():
            nonlocal status
            status = other.evaluate("(document.getElementById('status') || {}).textContent || ''") or ""
            return "already open" in status

        try:
            wait(refused, 20, "the second tab to say the game is already open")
        except StepFailed:
            fail(f"a second tab did not refuse to start; its status line says {status!r}")
        started = other.evaluate("typeof Module !== 'undefined' && Module.calledRun === true")
        if started:
            fail("the second tab started a game on the same save")
    finally:
        other.close()
        browser.close_page(target)


def keys_walk(game):
    """A desktop browser's keys: S held for a moment walks the player towards the camera
    (down the screen, -z on the floor), as on the desktop."""
    before = game.dump()["player"]["position"]
    game.page.key("KeyS", "s", 83, True)
    time.sleep(0.4)
    game.page.key("KeyS", "s", 83, False)
    game.stand_still()
    after = game.dump()["player"]["position"]
    if not after[2] < before[2] - 0.2 or abs(after[0] - before[0]) > 0.2:
        fail(f"S held for 0.4 s moved the player from {before} to {after}, not towards -z")


def landscape_shot(game, out):
    """The level on the phone turned sideways: the page fills the wider screen."""
    game.page.phone(SCREEN[1], SCREEN[0], SCALE)
    time.sleep(1.0)
    shot = game.page.screenshot(os.path.join(out, "level-landscape.png"))
    game.page.phone(*SCREEN, SCALE)
    time.sleep(0.5)
    return shot


# --- the run ----------------------------------------------------------------------------------


def play(game, args, work):
    summary = {}
    road_run = harness.Background(harness.run_headless, args.binary, "assets/scripts/road.txt",
                                  os.path.join(work, "road"))
    tutorial_dir = os.path.join(work, "tutorial")
    tutorial_run = harness.Background(harness.run_headless, args.binary, "assets/scripts/tutorial.txt", tutorial_dir)
    shots = start_up(game, args.url, args.out, summary)

    RUN.enter("b. road: waiting for the main scene's settling time")
    state = wait_for_main_scene(game)
    scene = state["scene"]
    if state["money"] != 0:
        fail(f"a fresh save starts with money {state['money']}")

    RUN.enter("b. road: calibrating the touch stick")
    steering = calibrate(game)
    summary["steering"] = steering.summary()
    print(f"   screen right -> floor (x, z) {steering.summary()['right']}, up -> {steering.summary()['up']}")
    counter = FrameCounter()
    money, stores_before = play_road(game, steering, counter)
    summary["browser_money"] = money

    RUN.enter("c. the headless runner's road")
    headless = road_run.result()[-1]["money"]
    summary["headless_money"] = headless
    if money != headless:
        fail(f"the browser's road earned {money}, the headless runner's {headless}")

    RUN.enter("f. frames per second standing still")
    summary["fps"] = measure_fps(game)
    summary["fps_walking"] = counter.fps()
    print(f"   {summary['fps']} fps standing, {summary['fps_walking']} walking")

    RUN.enter("d. the save over a reload")
    wait(lambda: game.stored() > stores_before, 15, "the save to be stored after the money was credited")
    wait(lambda: not game.storing(), 15, "the store to finish")
    state = reload_into_main(game)
    if state["scene"] != scene:
        fail(f"after the reload the scene is {state['scene']!r}, not {scene!r}")
    summary["reload_money"] = state["money"]
    if state["money"] != money:
        fail(f"after the reload the money is {state['money']}, not {money}")

    RUN.enter("d. the page's save loaded by the desktop game")
    summary["page_save_on_desktop_money"] = page_save_on_the_desktop(game, args, work, money)

    RUN.enter("d. a second tab on the same save")
    second_tab_refused(args.browser, args.url)

    RUN.enter("g. the game clock while the page is hidden")
    hidden_page_pauses(game)

    RUN.enter("g. walking with a desktop keyboard")
    keys_walk(game)

    RUN.enter("a. the level on a landscape screen")
    shots.append(landscape_shot(game, args.out))

    RUN.enter("e. the shop: a desktop save with the shop pad open")
    desktop_money = tutorial_run.result()[-1]["money"]
    load_desktop_save(game, tutorial_dir)
    state = reload_into_main(game)
    summary["desktop_save_money"] = state["money"]
    if state["money"] != desktop_money:
        fail(f"the desktop save loaded with money {state['money']}, the headless tutorial ended with {desktop_money}")
    # On the way, a second finger dragged the other way must not take the stick.
    second = SecondFinger(game.page)
    walk(game, steering, SHOP_PAD, counter, company=second)
    summary["second_finger_closed_in"] = second.check()
    wait(lambda: game.dump()["shop"]["open"], 10, "the shop to open (dump.shop.open)")
    time.sleep(0.5)  # the shop's panel slides in
    shots.append(game.page.screenshot(os.path.join(args.out, "shop.png")))

    RUN.enter("e. the shop: a tap on the areas tab")
    tap_button(game, "Buyable Tab")
    wait(lambda: game.dump()["shop"]["tab"] == "buyables", 10, "the areas tab to show (dump.shop.tab)")

    for shot in shots:
        check_png(shot)
    summary["screenshots"] = [os.path.basename(shot) for shot in shots]
    if game.page.exceptions:
        fail(f"the page threw: {game.page.exceptions[-1]}")
    return summary


def report_failure(error):
    kind = "" if isinstance(error, StepFailed) else f"{type(error).__name__}: "
    print(f"FAILED at step {RUN.step}: {kind}{error}")
    game = RUN.game
    last = json.dumps(game.last_dump)[:3000] if game and game.last_dump else "(none)"
    print(f"last dump: {last}")
    if not game:
        return
    try:
        status = game.page.evaluate("(document.getElementById('status') || {}).textContent || ''")
        print(f"page status line: {status!r}")
    except Exception:  # the page may be gone; the rest of the report still helps
        pass
    print("last console lines:")
    for line in game.page.console[-15:]:
        print(f"   {line[:400]}")


class Arguments:
    def __init__(self, argv):
        if len(argv) != 4:
            sys.exit(__doc__)
        self.page_dir, self.binary, self.out = (os.path.abspath(a) for a in argv[1:])
        self.chromium = os.environ.get("CHROMIUM") or shutil.which("chromium") or "chromium"
        self.url = None
        self.browser = None


def main(argv):
    args = Arguments(argv)
    os.makedirs(args.out, exist_ok=True)
    started = time.monotonic()
    work = tempfile.mkdtemp(prefix="stackworks-browser-")
    site = os.path.join(work, "site")
    os.makedirs(site)
    server = browser = None
    try:
        harness.copy_page(args.page_dir, site)
        server = harness.serve(site)
        args.url = f"http://127.0.0.1:{server.server_address[1]}/stackworks.html"
        # One profile folder for the whole run: a reload keeps the page's IndexedDB.
        browser = cdp.Browser(args.chromium, os.path.join(work, "profile"), os.path.join(work, "chromium.log"))
        args.browser = browser
        page = cdp.Page(browser.page_socket_url())
        page.phone(*SCREEN, SCALE)
        RUN.game = GamePage(page)
        seen = play(RUN.game, args, work)
        seen["wall_s"] = round(time.monotonic() - started, 1)
        print(json.dumps({**{key: seen.pop(key) for key in SUMMARY_KEYS}, **seen}))
        return 0
    except Exception as error:  # every failure is reported the same way, with what was seen
        report_failure(error)
        return 1
    finally:
        if browser:
            browser.close()
        if server:
            server.shutdown()
        shutil.rmtree(work, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main(sys.argv))

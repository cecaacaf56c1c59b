"""The game's page seen through its exported functions: the state dump, the start-up
figures, the save store counter, and waits on them that fail with a clear message."""

import json
import time

import cdp


class StepFailed(Exception):
    pass


def fail(message):
    raise StepFailed(message)


def wait(condition, timeout, what, interval=0.1):
    try:
        return cdp.wait_until(condition, timeout, what, interval)
    except TimeoutError as error:
        fail(str(error))


def position(state):
    """The player's floor position (world x, z)."""
    x, _, z = state["player"]["position"]
    return x, z


def pile(state, name):
    for entry in state.get("piles", []):
        if entry["id"] == name:
            return entry["amount"]
    fail(f"no pile named {name!r} in the dump")


class GamePage:
    def __init__(self, page):
        self.page = page
        self.last_dump = None  # for the failure report

    def _call_json(self, function):
        """A `string` export's JSON, or None before the runtime or the game is up."""
        text = self.page.evaluate(
            f"(function () {{ try {{ return Module.ccall('{function}', 'string'); }}"
            " catch (e) { return ''; } })()"
        )
        return json.loads(text) if text else None

    def dump(self):
        state = self._call_json("stackworks_dump")
        if state is not None:
            self.last_dump = state
        return state

    def stats(self):
        return self._call_json("stackworks_stats")

    def stored(self):
        """How many stores of the save folder into IndexedDB have completed."""
        return self.page.evaluate("typeof Module === 'object' ? (Module.stackworksStored || 0) : 0")

    def storing(self):
        return bool(self.page.evaluate("typeof Module === 'object' && !!Module.stackworksStoring"))

    def steady(self, read, hold, timeout, what):
        """Waits until read(dump) keeps one value, not None, for `hold` seconds; returns it."""
        since, value = [None], [None]

        def check():
            state = self.dump()
            current = read(state) if state else None
            if current is None or current != value[0]:
                value[0], since[0] = current, time.monotonic()
                return None
            return time.monotonic() - since[0] >= hold

        wait(check, timeout, f"{what} to hold steady for {hold} s")
        return value[0]

    def stand_still(self, timeout=5):
        """Waits until the player's position stops changing; returns the dump."""
        self.steady(lambda s: tuple(round(v, 3) for v in position(s)), 0.3, timeout, "the player's position")
        return self.last_dump

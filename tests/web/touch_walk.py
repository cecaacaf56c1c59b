"""Walking the player by touch: one finger goes down near the lower middle of the screen and
is dragged towards the target, corrected from the player's position (closed loop).

The screen-to-floor mapping is measured, not assumed: two short drags (up the screen, then to
the left) and the player's displacement after each give the floor directions of the screen's
axes, checked against the camera's viewing direction from the dump."""

import math
import os
import time

from game_page import fail, position

# Where the steering finger goes down: the lower middle of the screen, clear of the HUD's
# buttons along the edges, with room for a full drag in every direction.
FINGER_BASE = (195.0, 620.0)
FINGER = 1
SECOND = 2  # a second finger, which must not steer while the first does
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
TRACE = bool(os.environ.get("STACKWORKS_TRACE_WALK"))  # print every correction


def _unit(vector):
    length = math.hypot(*vector)
    return vector[0] / length, vector[1] / length


class Steering:
    """Floor directions (world x, z) of a drag to the right and of a drag up the screen."""

    def __init__(self, right, up):
        self.right, self.up = right, up

    def screen_for(self, world):
        """The unit screen direction (right, up) that moves the player along `world`."""
        (a, b), (c, d) = (self.right[0], self.up[0]), (self.right[1], self.up[1])
        det = a * d - b * c
        return _unit(((d * world[0] - b * world[1]) / det, (-c * world[0] + a * world[1]) / det))

    def summary(self):
        return {"right": [round(v, 3) for v in self.right], "up": [round(v, 3) for v in self.up]}


def drag_length(speed):
    """The drag, in CSS pixels, that walks at `speed` (a fraction of full speed)."""
    if speed >= 1.0:
        return FULL_DRAG
    return STICK_RADIUS * (DEAD_ZONE + (1.0 - DEAD_ZONE) * speed)


def drag_to(page, right, up, length):
    """Moves the steering finger `length` CSS pixels from its base along the screen direction
    (right, up); the page's y grows downwards."""
    page.touch_move(FINGER, FINGER_BASE[0] + right * length, FINGER_BASE[1] - up * length)


def probe(game, right, up, seconds):
    """Drags for `seconds` at half speed; returns the unit floor direction the player moved."""
    start = position(game.stand_still())
    game.page.touch_down(FINGER, *FINGER_BASE)
    drag_to(game.page, right, up, drag_length(0.5))
    time.sleep(seconds)
    game.page.touch_up(FINGER)
    end = position(game.stand_still())
    moved = (end[0] - start[0], end[1] - start[1])
    if math.hypot(*moved) < 0.05:
        fail(f"a drag ({right}, {up}) on the screen did not move the player (moved {math.hypot(*moved):.3f})")
    return _unit(moved)


def calibrate(game):
    """Measures the mapping. On the shipped level both drags lead away from the cash by the
    start (it lies to the right and towards the camera), onto the way to the pallet."""
    up = probe(game, 0.0, 1.0, 0.35)
    left = probe(game, -1.0, 0.0, 0.35)
    right = (-left[0], -left[1])
    # A camera over the floor maps perpendicular screen directions to perpendicular floor ones.
    dot = right[0] * up[0] + right[1] * up[1]
    if abs(dot) > 0.35:
        fail(f"screen right {right} and up {up} are not perpendicular on the floor (dot {dot:.2f})")
    # The camera looks at the player from above and behind: up the screen is away from it.
    camera = game.last_dump.get("camera")
    if camera:
        x, z = position(game.last_dump)
        view = _unit((x - camera["position"][0], z - camera["position"][2]))
        if view[0] * up[0] + view[1] * up[1] < 0.7:
            fail(f"a drag up the screen moved the player along {up}, not away from the camera ({view})")
    return Steering(right, up)


class FrameCounter:
    """Main-scene frames and page time over the walks, for the frame rate while moving."""

    def __init__(self):
        self.frames, self.ms = 0, 0.0

    def add(self, before, after):
        self.frames += after["mainFrames"] - before["mainFrames"]
        self.ms += after["nowMs"] - before["nowMs"]

    def fps(self):
        return round(self.frames * 1000.0 / self.ms, 1) if self.ms > 0 else None


def _steer_until_near(game, steering, target, timeout, company=None):
    """Corrects the steering finger until the player is within ARRIVED of the target. `company`
    (optional) is told of each correction and of the end: company.correct(count, distance,
    screen direction), company.end(distance)."""
    deadline = time.monotonic() + timeout
    correction = STEER_PERIOD  # seconds one correction takes, smoothed
    count = 0
    while True:
        tick = time.monotonic()
        state = game.dump()
        x, z = position(state)
        offset = (target[0] - x, target[1] - z)
        distance = math.hypot(*offset)
        if distance < ARRIVED:
            if company:
                company.end(distance)
            return
        if tick > deadline:
            game.page.touch_up(FINGER)
            fail(f"walking to {target}: still {distance:.2f} away at ({x:.2f}, {z:.2f}) after {timeout} s")
        right, up = steering.screen_for(_unit(offset))
        if company:
            company.correct(count, distance, (right, up))
        count += 1
        rate = min(MAX_APPROACH_RATE, 0.5 / (2.0 * correction))
        speed = max(SLOWEST, min(1.0, distance * rate / TOP_SPEED))
        if TRACE:
            print(f"   t={state['time']:.2f} at ({x:.2f}, {z:.2f}) {distance:.2f} to go, speed {speed:.2f}"
                  f" (a correction takes {correction:.2f} s)")
        drag_to(game.page, right, up, drag_length(speed))
        time.sleep(max(0.0, STEER_PERIOD - (time.monotonic() - tick)))
        correction = 0.7 * correction + 0.3 * (time.monotonic() - tick)


def walk(game, steering, target, counter, timeout=30, company=None):
    """Walks to `target` (x, z) by touch and returns the dump once the player stands within
    TOLERANCE of it (a few tries: the player may slide on after the finger is lifted)."""
    for _ in range(3):
        before = game.stats()
        game.page.touch_down(FINGER, *FINGER_BASE)
        _steer_until_near(game, steering, target, timeout, company)
        company = None  # only on the first try
        game.page.touch_up(FINGER)
        counter.add(before, game.stats())
        state = game.stand_still()
        x, z = position(state)
        if TRACE:
            print(f"   stopped at ({x:.2f}, {z:.2f})")
        if math.hypot(target[0] - x, target[1] - z) <= TOLERANCE:
            return state
    fail(f"walking to {target}: the player stopped at ({x:.2f}, {z:.2f}), more than {TOLERANCE} away")


class SecondFinger:
    """A second finger on the floor while the first steers: it goes down after a few
    corrections, is dragged the opposite way for a while and lifted (at the latest when the
    walk arrives). The stick belongs to the first finger, so the player must keep closing in
    on the target meanwhile."""

    BASE = (195.0, 420.0)  # the middle of the screen: floor, away from the HUD's buttons
    DOWN_AT, UP_AT = 2, 6  # corrections

    def __init__(self, page):
        self.page = page
        self.down = False
        self.distance_down = self.distance_up = None

    def correct(self, count, distance, screen):
        if count == self.DOWN_AT:
            self.down, self.distance_down = True, distance
            self.page.touch_down(SECOND, *self.BASE)
            self.page.touch_move(SECOND, self.BASE[0] - screen[0] * FULL_DRAG, self.BASE[1] + screen[1] * FULL_DRAG)
        elif self.down and distance > self.distance_down + 0.3:
            self.lift(distance)
            self.check()
        elif count == self.UP_AT and self.down:
            self.lift(distance)

    def end(self, distance):
        if self.down:
            self.lift(distance)

    def lift(self, distance):
        self.down, self.distance_up = False, distance
        self.page.touch_up(SECOND)

    def check(self):
        """Fails unless the player closed in while the second finger was down; returns by how
        much."""
        if self.distance_down is None or self.distance_up is None:
            fail("the walk was too short for the second finger to go down and up")
        if self.distance_up > self.distance_down - 0.3:
            fail(f"while a second finger was dragged the other way the player went from {self.distance_down:.2f}"
                 f" to {self.distance_up:.2f} from the target: the first finger no longer steered alone")
        return round(self.distance_down - self.distance_up, 2)

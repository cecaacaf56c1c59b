"""A small Chrome DevTools Protocol client for the browser test.

Starts headless Chromium on a fresh profile folder, connects to its page, sends commands and
waits for their replies, keeps the page's console lines and uncaught exceptions, evaluates
JavaScript, drives touch fingers by identifier and saves screenshots. Only the standard
library and Debian's python3-websocket are used.
"""

import base64
import json
import os
import subprocess
import time
import urllib.request

import websocket

# WebGL2 in headless Chromium comes from SwiftShader through ANGLE (--use-gl=swiftshader fails).
CHROMIUM_FLAGS = [
    "--headless",
    "--no-sandbox",
    "--use-angle=swiftshader",
    "--enable-unsafe-swiftshader",
    "--no-first-run",
    "--no-default-browser-check",
    "--disable-background-networking",
    "--disable-component-update",
    "--disable-sync",
    "--mute-audio",
    # A page that is never on a real screen must still get its animation frames and timers.
    "--disable-background-timer-throttling",
    "--disable-renderer-backgrounding",
    "--disable-backgrounding-occluded-windows",
    "--remote-debugging-port=0",
]


class CdpError(RuntimeError):
    pass


def wait_until(condition, timeout, what, interval=0.1):
    """Polls `condition` until it returns a truthy value, which is returned; raises after
    `timeout` seconds with `what` in the message."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise TimeoutError(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(interval)


class Browser:
    """A headless Chromium process on its own profile folder (kept for the whole run, so a
    reload of the page keeps its IndexedDB)."""

    def __init__(self, binary, profile_dir, log_path):
        self.profile_dir = profile_dir
        self.log = open(log_path, "w")
        self.process = subprocess.Popen(
            [binary, *CHROMIUM_FLAGS, f"--user-data-dir={profile_dir}", "about:blank"],
            stdout=self.log,
            stderr=subprocess.STDOUT,
            stdin=subprocess.DEVNULL,
        )
        self.port = self._read_port()

    def _read_port(self):
        port_file = os.path.join(self.profile_dir, "DevToolsActivePort")

        def ready():
            if self.process.poll() is not None:
                raise CdpError(f"chromium exited with status {self.process.returncode} (see {self.log.name})")
            if not os.path.exists(port_file):
                return None
            lines = open(port_file).read().split("\n")
            return int(lines[0]) if lines[0].strip() else None

        return wait_until(ready, 30, "chromium's DevToolsActivePort")

    def page_socket_url(self):
        def find():
            with urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/list", timeout=5) as reply:
                targets = json.load(reply)
            pages = [t for t in targets if t.get("type") == "page"]
            return pages[0]["webSocketDebuggerUrl"] if pages else None

        return wait_until(find, 15, "a page target")

    def new_page(self, url="about:blank"):
        """Opens another tab; returns its id and DevTools socket URL."""
        request = urllib.request.Request(f"http://127.0.0.1:{self.port}/json/new?{url}", method="PUT")
        with urllib.request.urlopen(request, timeout=5) as reply:
            target = json.load(reply)
        return target["id"], target["webSocketDebuggerUrl"]

    def close_page(self, target_id):
        urllib.request.urlopen(f"http://127.0.0.1:{self.port}/json/close/{target_id}", timeout=5).close()

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait(5)
        self.log.close()


class Page:
    """One page target: commands, console, JavaScript, touch and screenshots."""

    def __init__(self, socket_url, timeout=30):
        self.ws = websocket.create_connection(socket_url, timeout=timeout, suppress_origin=True)
        self.timeout = timeout
        self.next_id = 0
        self.console = []  # "level: text" lines, oldest first
        self.exceptions = []  # uncaught exceptions' descriptions
        self.fingers = {}  # touch identifier -> (x, y), the fingers now down
        self.send("Runtime.enable")
        self.send("Page.enable")

    # --- messages -------------------------------------------------------------------------------

    def send(self, method, params=None, timeout=None):
        """Sends one command and returns its result, keeping the events that arrive meanwhile."""
        self.next_id += 1
        ident = self.next_id
        self.ws.send(json.dumps({"id": ident, "method": method, "params": params or {}}))
        deadline = time.monotonic() + (timeout or self.timeout)
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise CdpError(f"no reply to {method} within {timeout or self.timeout} s")
            self.ws.settimeout(left)
            try:
                message = json.loads(self.ws.recv())
            except websocket.WebSocketTimeoutException:
                continue
            if message.get("id") == ident:
                if "error" in message:
                    raise CdpError(f"{method}: {message['error'].get('message')}")
                return message.get("result", {})
            self._event(message)

    def _event(self, message):
        method, params = message.get("method"), message.get("params", {})
        if method == "Runtime.consoleAPICalled":
            text = " ".join(str(a.get("value", a.get("description", ""))) for a in params.get("args", []))
            self.console.append(f"{params.get('type')}: {text}")
        elif method == "Runtime.exceptionThrown":
            details = params.get("exceptionDetails", {})
            description = details.get("exception", {}).get("description") or details.get("text")
            self.exceptions.append(description)
            self.console.append(f"exception: {description}")

    def evaluate(self, expression, await_promise=False):
        """Evaluates a JavaScript expression in the page and returns its value."""
        result = self.send(
            "Runtime.evaluate",
            {"expression": expression, "returnByValue": True, "awaitPromise": await_promise},
        )
        if "exceptionDetails" in result:
            details = result["exceptionDetails"]
            description = details.get("exception", {}).get("description") or details.get("text")
            raise CdpError(f"evaluating {expression!r}: {description}")
        return result.get("result", {}).get("value")

    # --- page -----------------------------------------------------------------------------------

    def phone(self, width=390, height=844, scale=2, touch_points=5):
        """A phone-shaped screen: CSS pixel size, device pixel ratio, mobile, touch on."""
        self.send(
            "Emulation.setDeviceMetricsOverride",
            {"width": width, "height": height, "deviceScaleFactor": scale, "mobile": True},
        )
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": touch_points})

    def navigate(self, url):
        self.fingers.clear()
        self.send("Page.navigate", {"url": url})

    def reload(self):
        self.fingers.clear()
        self.send("Page.reload", {"ignoreCache": True})

    def screenshot(self, path):
        data = self.send("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as out:
            out.write(base64.b64decode(data))
        return path

    # --- touch ----------------------------------------------------------------------------------

    def _touch(self, kind):
        points = [{"x": x, "y": y, "id": ident} for ident, (x, y) in self.fingers.items()]
        self.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})

    def touch_down(self, ident, x, y):
        self.fingers[ident] = (x, y)
        self._touch("touchStart")

    def touch_move(self, ident, x, y):
        self.fingers[ident] = (x, y)
        self._touch("touchMove")

    def touch_up(self, ident):
        # DevTools releases the fingers missing from the list it is given; a touchEnd must
        # list none and lifts them all, so one finger of several is lifted by a touchMove of
        # the others.
        self.fingers.pop(ident, None)
        self._touch("touchMove" if self.fingers else "touchEnd")

    def key(self, code, key, key_code, down):
        """A key of a desktop keyboard goes down or up (`code` as KeyboardEvent.code names it)."""
        params = {"type": "keyDown" if down else "keyUp", "code": code, "key": key,
                  "windowsVirtualKeyCode": key_code}
        self.send("Input.dispatchKeyEvent", params)

    def close(self):
        self.ws.close()

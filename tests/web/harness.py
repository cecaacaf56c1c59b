"""What the browser test runs beside the browser: a local web server for a copy of the page,
and the desktop game's headless runner (on a thread, while the browser plays)."""

import json
import os
import shutil
import subprocess
import threading
from functools import partial
from http.server import SimpleHTTPRequestHandler, ThreadingHTTPServer

from game_page import fail

PAGE_FILES = ["stackworks.html", "stackworks.js", "stackworks.wasm", "stackworks.data"]
REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))


class QuietHandler(SimpleHTTPRequestHandler):
    # Browsers compile WebAssembly as it streams in only when it is served with its own type.
    extensions_map = {
        **SimpleHTTPRequestHandler.extensions_map,
        ".wasm": "application/wasm",
        ".js": "text/javascript",
        ".data": "application/octet-stream",
    }

    def log_message(self, *args):
        pass


def serve(folder):
    """Serves `folder` on 127.0.0.1 at a free port, from a thread; returns the server."""
    server = ThreadingHTTPServer(("127.0.0.1", 0), partial(QuietHandler, directory=folder))
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


def copy_page(page_dir, into):
    """Copies the page's files, so a rebuild while the test runs does not change them."""
    missing = [name for name in PAGE_FILES if not os.path.isfile(os.path.join(page_dir, name))]
    if missing:
        fail(f"{page_dir} lacks {', '.join(missing)} (build the web target first)")
    for name in PAGE_FILES:
        shutil.copy(os.path.join(page_dir, name), into)


def run_headless(binary, script, data_dir, with_log=False):
    """Runs a script (relative to the repository) through the desktop game's headless runner
    on `data_dir`; returns its dump lines, parsed (and with `with_log` its log lines too)."""
    try:
        result = subprocess.run(
            [binary, "--headless", "--script", script, "--data-dir", data_dir],
            cwd=REPO,
            capture_output=True,
            text=True,
            timeout=120,
        )
    except subprocess.TimeoutExpired:
        fail(f"{binary} --script {script} ran longer than 120 s")
    if result.returncode != 0:
        fail(f"{binary} --script {script} exited {result.returncode}: {result.stderr[-800:]}")
    dumps = [json.loads(line) for line in result.stdout.splitlines() if line.startswith("{")]
    if not dumps:
        fail(f"{binary} --script {script} printed no dump line")
    return (dumps, result.stderr) if with_log else dumps


class Background:
    """A call run on a thread; result() gives its value or raises what it raised."""

    def __init__(self, function, *args):
        self.value, self.error = None, None
        self.thread = threading.Thread(target=self._run, args=(function, *args), daemon=True)
        self.thread.start()

    def _run(self, function, *args):
        try:
            self.value = function(*args)
        except Exception as error:  # handed to the caller of result()
            self.error = error

    def result(self, timeout=150):
        self.thread.join(timeout)
        if self.thread.is_alive():
            fail(f"a background run did not finish within {timeout} s")
        if self.error:
            raise self.error
        return self.value

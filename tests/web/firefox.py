"""Debian's Firefox ESR, headless, driven through WebDriver BiDi, which it speaks itself: no
geckodriver. Only what the tests need: open a page, run an async function body in it."""
import json
import os
import shutil
import socket
import subprocess
import tempfile
import time

import websocket


def firefox_binary():
    found = os.environ.get("TUNDRA_FIREFOX") or shutil.which("firefox-esr") or shutil.which("firefox")
    if not found:
        raise RuntimeError("no firefox-esr on PATH (scripts/setup installs it; or set TUNDRA_FIREFOX)")
    return found


def free_port():
    with socket.socket() as probe:
        probe.bind(("127.0.0.1", 0))
        return probe.getsockname()[1]


class Firefox:
    """One headless Firefox with a fresh profile and one browsing context."""

    def __init__(self, timeout=60):
        self.profile = tempfile.mkdtemp(prefix="tundra-firefox-")
        port = free_port()
        self.process = subprocess.Popen(
            [firefox_binary(), "--headless", "--no-remote", "--profile", self.profile,
             f"--remote-debugging-port={port}", "about:blank"],
            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.next_id = 0
        end = time.monotonic() + timeout
        self.socket = None
        while True:
            try:
                with socket.create_connection(("127.0.0.1", port), timeout=1):
                    break
            except OSError:
                if time.monotonic() > end or self.process.poll() is not None:
                    self.quit()
                    raise RuntimeError("Firefox's WebDriver BiDi did not answer")
                time.sleep(0.1)
        # Firefox refuses a handshake that names an Origin.
        self.socket = websocket.create_connection(f"ws://127.0.0.1:{port}/session", timeout=300, suppress_origin=True)
        self.command("session.new", {"capabilities": {}})
        self.context = self.command("browsingContext.getTree", {})["contexts"][0]["context"]

    def command(self, method, params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if message.get("type") == "error":
                    raise AssertionError(f"Firefox: {method}: {message.get('message')}")
                return message["result"]

    def open(self, url):
        self.command("browsingContext.navigate", {"context": self.context, "url": url, "wait": "complete"})

    # Runs an async function body in the page with args (plain JSON); what it returns comes back
    # through JSON, a thrown error fails.
    def run(self, body, *args):
        result = self.command("script.callFunction", {
            "functionDeclaration": f"async (text) => {{ const args = JSON.parse(text); "
                                   f"return JSON.stringify(await (async () => {{ {body} }})()); }}",
            "arguments": [{"type": "string", "value": json.dumps(args)}],
            "target": {"context": self.context}, "awaitPromise": True})
        if result["type"] == "exception":
            raise AssertionError("in Firefox: " + result["exceptionDetails"]["text"])
        value = result["result"]
        return json.loads(value["value"]) if value.get("type") == "string" else None

    def quit(self):
        if self.socket is not None:
            self.socket.close()
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)

"""The web edition's test rig: the built site served on 127.0.0.1, headless Chromium driven by
chromedriver, the host program for native references, and float WAV files read exactly."""
import functools
import http.server
import os
import re
import shutil
import struct
import subprocess
import tempfile
import threading
import time
import unittest
from pathlib import Path
from urllib.parse import urlsplit

import numpy as np
from selenium import webdriver
from selenium.webdriver.chrome.service import Service

ROOT = Path(__file__).resolve().parents[2]
SITE = ROOT / "build-web" / "site"
BUILD = ROOT / "build"
TUNDRAVOX = BUILD / "tools" / "tundravox"
SHOTS = ROOT / "build-web" / "screenshots"
PROJECT_VERSION = re.search(r"project\(\s*\w+\s+VERSION\s+([0-9.]+)", (ROOT / "CMakeLists.txt").read_text()).group(1)


class _Handler(http.server.SimpleHTTPRequestHandler):
    """Serves the site, and a folder of test inputs under /fixtures/."""

    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript", ".webp": "image/webp"}

    def __init__(self, *args, fixtures, **kwargs):
        self.fixtures = fixtures
        super().__init__(*args, directory=str(SITE), **kwargs)

    def translate_path(self, path):
        if path.startswith("/fixtures/"):
            return str(Path(self.fixtures) / Path(path.split("?")[0]).name)
        return super().translate_path(path)

    def log_message(self, *args):
        pass


class Server:
    def __init__(self, fixtures):
        handler = functools.partial(_Handler, fixtures=fixtures)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.url = f"http://127.0.0.1:{self.httpd.server_address[1]}/"
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    def stop(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class SiteServer:
    """The site's own server, serve.py, as a user starts it, on a free port of 127.0.0.1."""

    def __init__(self):
        self.process = subprocess.Popen(["/usr/bin/python3", str(SITE / "serve.py"), "--port", "0"],
                                        stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        line = self.process.stdout.readline()
        found = re.search(r"http://127\.0\.0\.1:\d+/", line)
        if not found:
            self.stop()
            raise RuntimeError(f"serve.py said {line!r}")
        self.url = found.group(0)

    def stop(self):
        self.process.terminate()
        self.process.wait(10)
        self.process.stdout.close()


def chromium_binary():
    found = os.environ.get("TUNDRA_CHROMIUM") or shutil.which("chromium") or shutil.which("chromium-browser")
    if not found:
        raise RuntimeError("no chromium on PATH (or set TUNDRA_CHROMIUM)")
    return found


class Browser:
    """One headless Chromium with a fresh profile, in the given language."""

    def __init__(self, language="en-US", downloads=None, fake_microphone_ui=True, pixel_ratio=1):
        self.profile = tempfile.mkdtemp(prefix="tundra-chromium-")
        options = webdriver.ChromeOptions()
        options.binary_location = chromium_binary()
        for flag in ("--headless", "--disable-gpu", "--disable-quic", "--no-first-run",
                     "--disable-background-networking", "--disable-component-update", "--disable-sync",
                     f"--user-data-dir={self.profile}", f"--lang={language}",
                     "--autoplay-policy=no-user-gesture-required",
                     "--use-fake-device-for-media-stream", "--window-size=1000,1400"):
            options.add_argument(flag)
        if fake_microphone_ui:
            options.add_argument("--use-fake-ui-for-media-stream")  # grants the microphone
        if pixel_ratio != 1:
            options.add_argument(f"--force-device-scale-factor={pixel_ratio}")  # a high-resolution screen
        if os.geteuid() == 0:
            options.add_argument("--no-sandbox")  # Chromium's sandbox refuses to run as root
        options.add_experimental_option("prefs", {"intl.accept_languages": language})
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        driver_path = os.environ.get("TUNDRA_CHROMEDRIVER") or shutil.which("chromedriver") or "/usr/bin/chromedriver"
        self.driver = webdriver.Chrome(service=Service(driver_path), options=options)
        self.driver.set_script_timeout(300)
        if downloads is not None:
            self.driver.execute_cdp_cmd("Browser.setDownloadBehavior",
                                        {"behavior": "allow", "downloadPath": str(downloads)})

    # The page as a first visit sees it, or with what an earlier visit kept.
    def open(self, url, keep_settings=False):
        if not keep_settings:
            address = urlsplit(url)
            self.driver.execute_cdp_cmd("Storage.clearDataForOrigin", {
                "origin": f"{address.scheme}://{address.netloc}", "storageTypes": "local_storage"})
        self.driver.get(url)
        self.run("await window.tundravox.ready;")

    # Runs an async function body in the page; what it returns comes back, a thrown error fails.
    def run(self, body, *args):
        result = self.driver.execute_async_script(
            "const done = arguments[arguments.length - 1];"
            "const args = Array.from(arguments).slice(0, -1);"
            f"(async (...args) => {{ {body} }})(...args)"
            ".then((value) => done({ value }), (error) => done({ error: String(error && error.stack || error) }));",
            *args)
        if "error" in result:
            raise AssertionError("in the page: " + result["error"])
        return result.get("value")

    def console_errors(self):
        return [entry for entry in self.driver.get_log("browser") if entry["level"] == "SEVERE"]

    def quit(self):
        self.driver.quit()
        shutil.rmtree(self.profile, ignore_errors=True)



class BrowserTestCase(unittest.TestCase):
    """Tests that share a scratch folder, a server of fixtures and a browser, which the class's
    setUpClass makes with these; they end after its last test, or where setUpClass fails."""

    @classmethod
    def scratch_folder(cls, prefix):
        cls.work = tempfile.TemporaryDirectory(prefix=prefix)
        cls.addClassCleanup(cls.work.cleanup)
        return Path(cls.work.name)

    @classmethod
    def serve(cls, fixtures, **browser_options):
        cls.server = Server(fixtures)
        cls.addClassCleanup(cls.server.stop)
        cls.browser = Browser(**browser_options)
        cls.addClassCleanup(cls.browser.quit)

# In-page helpers: fixtures fetched as raw little-endian floats, and comparisons of channels.
PAGE_HELPERS = """
const fixture = async (name, channels) => {
  const data = new Float32Array(await (await fetch('/fixtures/' + name)).arrayBuffer());
  return Array.from({ length: channels }, (_, ch) => data.filter((_, i) => i % channels === ch));
};
const compare = (a, b) => {
  let maxDiff = 0, differing = 0, length = Math.min(a[0].length, b[0].length);
  for (let ch = 0; ch < a.length; ++ch)
    for (let i = 0; i < length; ++i) {
      const d = Math.abs(a[ch][i] - b[ch][i]);
      if (d > 0 || Object.is(a[ch][i], -0) !== Object.is(b[ch][i], -0)) ++differing;
      if (!(d <= maxDiff)) maxDiff = d;
    }
  return { maxDiff, differing, lengths: [a[0].length, b[0].length], channels: [a.length, b.length] };
};
"""


def read_float_wav(path):
    """(rate, frames x channels float32) of a 32-bit float WAV, exactly as stored."""
    data = Path(path).read_bytes()
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError(f"{path} is not a WAV file")
    offset, fmt, samples = 12, None, None
    while offset + 8 <= len(data):
        name, size = data[offset:offset + 4], struct.unpack_from("<I", data, offset + 4)[0]
        body = data[offset + 8:offset + 8 + size]
        if name == b"fmt ":
            fmt = struct.unpack_from("<HHIIHH", body)
            if fmt[0] == 0xFFFE:
                fmt = (struct.unpack_from("<H", body, 24)[0],) + fmt[1:]
        elif name == b"data":
            samples = body
        offset += 8 + size + (size & 1)
    if fmt is None or samples is None or fmt[0] != 3 or fmt[5] != 32:
        raise ValueError(f"{path} is not a 32-bit float WAV file")
    return fmt[2], np.frombuffer(samples, dtype="<f4").reshape(-1, fmt[1])


def write_float_wav(path, frames, rate):
    data = np.ascontiguousarray(frames, dtype="<f4").tobytes()
    channels = frames.shape[1]
    header = struct.pack("<4sI4s4sIHHIIHH4sI", b"RIFF", 36 + len(data), b"WAVE", b"fmt ", 16, 3, channels, rate,
                         rate * channels * 4, channels * 4, 32, b"data", len(data))
    Path(path).write_bytes(header + data)


def render_native(*arguments):
    subprocess.run([str(TUNDRAVOX), "render", *map(str, arguments)], check=True, stdout=subprocess.DEVNULL)


def clicked_demo(path, rate=48000):
    """The host program's demo voice, stereo, opening with a full click on each side, written as a
    float WAV file: a render that fades the effect in differs most at its start. Returns the frames."""
    render_native("--demo", path, "--no-tail", "--rate", rate)
    frames = read_float_wav(path)[1].copy()
    frames[0] = (0.95, -0.9)
    write_float_wav(path, frames, rate)
    return frames


def write_fixture(path, frames):
    np.ascontiguousarray(frames, dtype="<f4").tofile(path)


def wait_for(condition, timeout=30, what="the page"):
    end = time.monotonic() + timeout
    while time.monotonic() < end:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    raise AssertionError(f"timed out waiting for {what}")


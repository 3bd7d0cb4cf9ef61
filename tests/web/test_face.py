"""The plug-in's face painted in the browser by its own painters: frozen frames against the native
editor's shots, and the live scene while the demo voice plays and after it stops."""
import concurrent.futures
import os
import subprocess
import tempfile
import time
import unittest

from selenium.webdriver.common.by import By

from browser import BUILD, TUNDRAVOX, Browser, BrowserTestCase, Server, wait_for
from test_page import FACE_HELPERS, face_ready

PLUGIN = BUILD / "source" / "QuorvaneTundravox_artefacts" / "Release" / "VST3" / "Quorvane Tundravox.vst3"
# chazi, shangtou, level, phase: silence, a loud voice, both knobs at 0, 37.5 and 100, a few phases.
STATES = [(0, 0, 0, 0), (35, 80, 0.6, 30), (37.5, 37.5, 0.5, 90), (100, 100, 1, 300), (0, 100, 0.9, 200),
          (62.5, 17.5, 0.75, 123.4)]
SCALES = [1, 2]
# Scene units (x, y, width, height): the stage's animated areas, and the lamps alone.
SPINNER_AREA = (308, 168, 164, 178)
LAMP_AREA = (420, 40, 320, 70)


def shoot(state, scale, out):
    """`tundravox shot` of the native editor, as raw RGBA bytes."""
    chazi, shangtou, level, phase = state
    png = out.with_suffix(".png")
    environment = {k: v for k, v in os.environ.items() if k != "DISPLAY"}
    subprocess.run([str(TUNDRAVOX), "shot", str(png), "--chazi", str(chazi), "--shangtou", str(shangtou),
                    "--level", str(level), "--phase", str(phase), "--scale", str(scale), "--plugin", str(PLUGIN)],
                   check=True, stdout=subprocess.DEVNULL, env=environment)
    subprocess.run(["convert", str(png), "-depth", "8", f"rgba:{out}"], check=True)


class FrozenFrames(BrowserTestCase):
    @classmethod
    def setUpClass(cls):
        work = cls.scratch_folder("tundra-web-face-")
        jobs = max(1, min(3, int(os.environ.get("TUNDRA_JOBS", "3"))))
        with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
            list(pool.map(lambda job: shoot(job[0], job[1], work / f"shot-{job[2]}-{job[1]}.rgba"),
                          [(state, scale, i) for i, state in enumerate(STATES) for scale in SCALES]))
        cls.serve(work)
        cls.browser.open(cls.server.url)

    def test_frozen_frames_equal_the_plugins_shots_pixel_for_pixel(self):
        for i, (chazi, shangtou, level, phase) in enumerate(STATES):
            for scale in SCALES:
                with self.subTest(chazi=chazi, shangtou=shangtou, level=level, phase=phase, scale=scale):
                    result = self.browser.run("""
                        const shot = new Uint8Array(await (await fetch(`/fixtures/shot-${args[0]}-${args[5]}.rgba`)).arrayBuffer());
                        const frame = await window.tundravox.paint({ chazi: args[1], shangtou: args[2], level: args[3],
                                                                      phase: args[4], scale: args[5] });
                        let differing = 0, largest = 0;
                        for (let p = 0; p < shot.length; p += 4) {
                          let d = 0;
                          for (let c = 0; c < 4; ++c) d = Math.max(d, Math.abs(shot[p + c] - frame.data[p + c]));
                          if (d > 0) ++differing;
                          largest = Math.max(largest, d);
                        }
                        return { size: [frame.width, frame.height], bytes: shot.length, differing, largest };
                    """, i, chazi, shangtou, level, phase, scale)
                    self.assertEqual(result["size"], [780 * scale, 520 * scale])
                    self.assertEqual(result["bytes"], 780 * scale * 520 * scale * 4)
                    self.assertEqual((result["differing"], result["largest"]), (0, 0))

    def test_paint_refuses_what_a_shot_refuses(self):
        for options in ({"scale": 5}, {"level": 1.5}, {"chazi": -1}, {"phase": "90"}):
            with self.subTest(options=options):
                message = self.browser.run("""
                    try { await window.tundravox.paint(args[0]); return null; } catch (error) { return error.message; }
                """, options)
                self.assertIn(next(iter(options)), message or "")

    # The module keeps any scale it is given to 0.25 to 4, and takes one that is not a number as 1,
    # as the page does.
    def test_the_module_takes_any_scale_as_one_from_a_quarter_to_4(self):
        widths = self.browser.run("""
            const { instantiateEngine } = await import('./app/engine-core.js');
            const exports = instantiateEngine(await WebAssembly.compileStreaming(fetch('engine/tundravox-engine.wasm')));
            const face = exports.tundraFaceCreate(NaN);
            const widths = [exports.tundraFaceWidth(face)];
            for (const scale of args[0]) {
              exports.tundraFaceSetScale(face, Number(scale));
              widths.push(exports.tundraFaceWidth(face));
            }
            exports.tundraFaceDestroy(face);
            return widths;
        """, ["2", "NaN", "3", "Infinity", "9", "-Infinity", "2", "0.5", "0.1"])
        self.assertEqual(widths, [780, 1560, 780, 2340, 780, 3120, 780, 1560, 390, 195])


class LiveFace(BrowserTestCase):
    @classmethod
    def setUpClass(cls):
        cls.serve(cls.scratch_folder("tundra-web-live-"))

    def setUp(self):
        self.browser.open(self.server.url)
        face_ready(self.browser)

    def play(self):
        self.browser.driver.find_element("id", "play").click()
        wait_for(lambda: self.browser.run("return tundravoxPage.effectNode !== undefined;"), what="the live effect")

    def test_while_the_voice_plays_only_the_lamps_and_the_spinner_move(self):
        self.play()
        # Two seconds of the canvas, every 100 ms: where its pixels changed between looks.
        result = self.browser.run("""
            const canvas = document.getElementById('stage');
            const scale = canvas.width / 780;
            const inside = (x, y, [ax, ay, aw, ah]) => x >= ax * scale && x < (ax + aw) * scale &&
                                                      y >= ay * scale && y < (ay + ah) * scale;
            const look = () => canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
            let last = look();
            const changed = { spinner: 0, lamps: 0, elsewhere: 0 };
            for (let n = 0; n < 20; ++n) {
              await new Promise((resolve) => setTimeout(resolve, 100));
              const now = look();
              for (let p = 0; p < now.length; p += 4) {
                if (now[p] === last[p] && now[p + 1] === last[p + 1] && now[p + 2] === last[p + 2]) continue;
                const x = (p / 4) % canvas.width, y = Math.floor(p / 4 / canvas.width);
                if (inside(x, y, args[0])) ++changed.spinner;
                else if (inside(x, y, args[1])) ++changed.lamps;
                else ++changed.elsewhere;
              }
              last = now;
            }
            return changed;
        """, SPINNER_AREA, LAMP_AREA)
        self.assertGreater(result["spinner"], 0)
        self.assertGreater(result["lamps"], 0)
        self.assertEqual(result["elsewhere"], 0)
        # The voice lights the lamps: they are not the dark ones of silence.
        self.assertGreater(self.browser.run(FACE_HELPERS + "return areaDiffers(...args, { level: 0 });", *LAMP_AREA), 0)

    def test_when_the_voice_stops_the_lamps_settle_dark_as_in_silence(self):
        self.play()
        time.sleep(1)
        self.browser.driver.find_element("id", "play").click()  # stop
        # The level falls by 12 % a tick: after three seconds it is below a millionth, so the lamps
        # are the dark bulbs of silence; a colour channel may still round up by one where 0 sits on
        # a half.
        time.sleep(3)
        self.assertEqual(self.browser.run(FACE_HELPERS + "return areaDiffers(...args, { level: 0 }, 1);", *LAMP_AREA), 0)

    def test_the_main_thread_has_no_long_task_while_playing(self):
        self.play()
        time.sleep(0.5)
        self.browser.run("""
            window.longTasks = [];
            new PerformanceObserver((list) => window.longTasks.push(...list.getEntries().map((e) => e.duration)))
              .observe({ type: 'longtask' });
        """)
        time.sleep(3)
        self.assertEqual(self.browser.run("return window.longTasks;"), [])


class SharpFace(unittest.TestCase):
    def test_on_a_200_percent_screen_the_canvas_has_twice_the_pixels_and_the_scale_2_picture(self):
        with tempfile.TemporaryDirectory() as fixtures:
            server = Server(fixtures)
            browser = Browser(pixel_ratio=2)
            try:
                browser.open(server.url)
                face_ready(browser)
                size = browser.run("const c = document.getElementById('stage'); return [c.width, c.height, "
                                   "c.getBoundingClientRect().width];")
                self.assertEqual(size, [1560, 1040, 780])
                # The knobs and their captions, which do not move, as the scale-2 frozen frame paints them.
                for area in [(88, 154, 230, 306), (462, 154, 230, 306)]:
                    self.assertEqual(browser.run(FACE_HELPERS + "return areaDiffers(...args);", *area), 0, area)
            finally:
                browser.quit()
                server.stop()


class PhoneFace(unittest.TestCase):
    # A phone at three device pixels to the CSS pixel, 390 wide, with a touch screen.
    def test_on_a_phone_the_face_paints_only_what_is_seen_and_the_hint_speaks_of_touch(self):
        with tempfile.TemporaryDirectory() as fixtures:
            server = Server(fixtures)
            browser = Browser()
            try:
                driver = browser.driver
                driver.execute_cdp_cmd("Emulation.setDeviceMetricsOverride",
                                       {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True})
                driver.execute_cdp_cmd("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 5})
                browser.open(server.url)
                face_ready(browser)
                width, height, shown = browser.run("const c = document.getElementById('stage'); return [c.width, c.height, "
                                                   "c.getBoundingClientRect().width];")
                self.assertLess(shown, 780)
                self.assertEqual((width, height), (round(shown * 3), round(shown * 3 * 520 / 780)))
                for area in [(88, 154, 230, 306), (462, 154, 230, 306)]:
                    self.assertEqual(browser.run(FACE_HELPERS + "return areaDiffers(...args);", *area), 0, area)
                # Scrolled out of sight, the face is not painted; back in sight it shows what changed.
                count_puts = """
                    const context = document.getElementById('stage').getContext('2d');
                    window.puts = 0;
                    const put = context.putImageData.bind(context);
                    context.putImageData = (...a) => { ++window.puts; return put(...a); };
                """
                # (A spacer makes the page longer than the phone's screen holds it with the face.)
                browser.run(count_puts + "const spacer = document.createElement('div'); spacer.style.height = '2000px';"
                            "document.body.append(spacer); window.scrollTo(0, document.body.scrollHeight);")
                time.sleep(0.5)
                hidden = browser.run("window.puts = 0; await new Promise((r) => setTimeout(r, 500)); return window.puts;")
                browser.run("window.scrollTo(0, 0);")
                time.sleep(0.5)
                shown_again = browser.run("window.puts = 0; await new Promise((r) => setTimeout(r, 500)); return window.puts;")
                self.assertEqual(hidden, 0)
                self.assertGreater(shown_again, 0)  # the spinner turns at every tick
                for area in [(88, 154, 230, 306), (462, 154, 230, 306)]:
                    self.assertEqual(browser.run(FACE_HELPERS + "return areaDiffers(...args);", *area), 0, area)
                hint = driver.find_element(By.CSS_SELECTOR, ".hint")
                self.assertIn("finger", hint.text)
                # A mouse used on the same screen brings the mouse's words, in either language.
                browser.run("window.dispatchEvent(new PointerEvent('pointerdown', { pointerType: 'mouse' }));")
                self.assertIn("double-click", hint.text)
                driver.find_element(By.ID, "language").click()
                self.assertIn("双击", hint.text)
            finally:
                browser.quit()
                server.stop()


if __name__ == "__main__":
    unittest.main()

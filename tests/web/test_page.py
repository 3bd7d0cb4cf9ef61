"""The page in headless Chromium: languages, the knobs, the sources, the transport, settings kept
for the next visit, export and errors."""
import subprocess
import tempfile
import time
import unittest

import numpy as np

from selenium.webdriver.common.action_chains import ActionChains, ScrollOrigin
from selenium.webdriver.common.by import By
from selenium.webdriver.common.keys import Keys

from browser import PAGE_HELPERS, PROJECT_VERSION, SHOTS, SITE, TUNDRAVOX, Browser, BrowserTestCase, Server, clicked_demo, \
    read_float_wav, render_native, wait_for, write_fixture, write_float_wav


def face_ready(browser):
    wait_for(lambda: browser.run("return document.body.classList.contains('ready');"), what="the face")


# In the page: how many bytes of a scene area (x, y, width, height in scene units) the live canvas
# shows otherwise than a frozen frame of the knobs' present values, by more than a tolerance.
FACE_HELPERS = """
const areaDiffers = async (x, y, w, h, frozen = {}, tolerance = 0) => {
  const canvas = document.getElementById('stage');
  const scale = canvas.width / 780;
  [x, y, w, h] = [x, y, w, h].map((v) => Math.round(v * scale));
  const live = canvas.getContext('2d').getImageData(x, y, w, h).data;
  const value = (name) => Number(document.getElementById('knob-' + name).getAttribute('aria-valuenow'));
  const frame = await window.tundravox.paint({ chazi: value('chazi'), shangtou: value('shangtou'), scale, ...frozen });
  let differing = 0;
  for (let row = 0; row < h; ++row)
    for (let i = 0; i < w * 4; ++i)
      if (Math.abs(live[row * w * 4 + i] - frame.data[((y + row) * frame.width + x) * 4 + i]) > tolerance) ++differing;
  return differing;
};
"""
KNOB_LEFT = {"chazi": 88, "shangtou": 462}

# Before the page's own scripts: a log of the players it starts, with the offset each starts from,
# which of them still play, and the most that ever played at once.
PLAYER_LOG = """
window.players = { started: [], most: 0 };
const { start, stop } = AudioBufferSourceNode.prototype;
players.live = () => players.started.filter((player) => !player.over).length;
AudioBufferSourceNode.prototype.start = function (when = 0, offset = 0, ...rest) {
  const record = { offset, over: false };
  players.started.push(record);
  this.addEventListener('ended', () => (record.over = true));
  this.record = record;
  players.most = Math.max(players.most, players.live());
  return start.call(this, when, offset, ...rest);
};
AudioBufferSourceNode.prototype.stop = function (...args) {
  if (this.record) this.record.over = true;
  return stop.apply(this, args);
};
"""
TRANSPORT = """
const $ = (id) => document.getElementById(id);
return { live: players.live(), most: players.most, offsets: players.started.map((player) => player.offset),
         button: $('play').textContent, time: $('time').textContent, position: Number($('seek').value) };
"""


class PageLanguages(unittest.TestCase):
    def test_the_page_loads_cleanly_in_both_languages(self):
        with tempfile.TemporaryDirectory() as fixtures:
            server = Server(fixtures)
            try:
                for language, lang, title, play in [("zh-CN", "zh-CN", "冻原声", "播放"), ("en-US", "en", "Quorvane", "Play")]:
                    with self.subTest(language=language):
                        browser = Browser(language)
                        try:
                            browser.open(server.url)
                            face_ready(browser)
                            driver = browser.driver
                            self.assertEqual(driver.find_element(By.TAG_NAME, "html").get_attribute("lang"), lang)
                            self.assertIn(title, driver.title)
                            self.assertEqual(driver.find_element(By.ID, "play").text, play)
                            self.assertEqual(browser.run("return window.tundravox.version;"), PROJECT_VERSION)
                            self.assertEqual(browser.console_errors(), [])
                            SHOTS.mkdir(parents=True, exist_ok=True)
                            driver.save_screenshot(str(SHOTS / f"page-{language}.png"))
                            # The switch shows the other language, and says so in the lang attribute.
                            driver.find_element(By.ID, "language").click()
                            self.assertNotEqual(driver.find_element(By.TAG_NAME, "html").get_attribute("lang"), lang)
                            self.assertNotEqual(driver.find_element(By.ID, "play").text, play)
                        finally:
                            browser.quit()
            finally:
                server.stop()


class PageInUse(BrowserTestCase):
    @classmethod
    def setUpClass(cls):
        work = cls.scratch_folder("tundra-web-page-")
        cls.fixtures = work / "fixtures"
        cls.downloads = work / "downloads"
        cls.fixtures.mkdir()
        cls.downloads.mkdir()
        cls.serve(cls.fixtures, downloads=cls.downloads)
        cls.driver = cls.browser.driver
        cls.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument", {"source": PLAYER_LOG})

    def setUp(self):
        self.browser.open(self.server.url)
        face_ready(self.browser)

    def knob(self, name):
        return self.driver.find_element(By.ID, f"knob-{name}")

    def shown(self, name, whole_knob=False):
        """The value the knob says, after checking that the face paints its caption (and, with
        the pointer away from it, the whole knob) as the plug-in's painters do at that value."""
        left = KNOB_LEFT[name]
        # The caption below the knob's square, which the pointer's highlight never reaches.
        areas = [(left, 386, 230, 74)] + ([(left, 154, 230, 230)] if whole_knob else [])
        for area in areas:
            self.assertEqual(self.browser.run(FACE_HELPERS + "return areaDiffers(...args);", *area), 0, area)
        return self.knob(name).get_attribute("aria-valuetext")

    def test_knobs_move_as_the_plugins(self):
        # The face is shown at 780 CSS pixels, one pixel per scene unit, as the plug-in's window.
        self.assertEqual(self.browser.run("return document.getElementById('face').getBoundingClientRect().width;"), 780)
        knob = self.knob("shangtou")
        actions = ActionChains(self.driver)
        actions.move_to_element(knob).click_and_hold().move_by_offset(0, -22).move_by_offset(0, -22).release().perform()
        self.assertEqual(self.shown("shangtou"), "20")
        # With Shift, 220 pixels to the right move 11 of 100; right and up add.
        actions = ActionChains(self.driver)
        actions.key_down(Keys.SHIFT).move_to_element(knob).click_and_hold().move_by_offset(220, 0).release()
        actions.key_up(Keys.SHIFT).perform()
        self.assertEqual(self.shown("shangtou"), "31")
        ActionChains(self.driver).move_to_element(knob).click_and_hold().move_by_offset(-100, -100).release().perform()
        self.assertEqual(self.shown("shangtou"), "31")
        ActionChains(self.driver).double_click(knob).perform()
        self.assertEqual(self.shown("shangtou"), "0")
        # Dragging past the top and back: the value returns with the first pixel back.
        ActionChains(self.driver).move_to_element(knob).click_and_hold().move_by_offset(0, -100).move_by_offset(0, -200) \
            .move_by_offset(0, 11).release().perform()
        self.assertEqual(self.shown("shangtou"), "95")
        # A press in the square's corner, outside the circle, is the scene's.
        ActionChains(self.driver).move_to_element_with_offset(knob, -112, -112).click_and_hold() \
            .move_by_offset(0, -50).release().perform()
        self.assertEqual(self.shown("shangtou"), "95")

    def test_the_wheel_steps_by_4_or_by_half_with_shift(self):
        knob = self.knob("chazi")
        origin = ScrollOrigin.from_element(knob)
        ActionChains(self.driver).scroll_from_origin(origin, 0, -120).perform()
        wait_for(lambda: knob.get_attribute("aria-valuetext") == "4", what="the wheel")
        ActionChains(self.driver).key_down(Keys.SHIFT).scroll_from_origin(origin, 0, -120).key_up(Keys.SHIFT).perform()
        wait_for(lambda: knob.get_attribute("aria-valuetext") == "4.5", what="the wheel with Shift")
        ActionChains(self.driver).scroll_from_origin(origin, 0, 120).perform()
        wait_for(lambda: knob.get_attribute("aria-valuetext") == "0.5", what="the wheel down")
        self.shown("chazi")

    def test_the_keyboard_reaches_and_steps_the_knobs(self):
        body = self.driver.find_element(By.TAG_NAME, "body")
        for _ in range(6):
            body = self.driver.switch_to.active_element
            if body.get_attribute("id") == "knob-chazi":
                break
            body.send_keys(Keys.TAB)
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "knob-chazi")
        active = self.driver.switch_to.active_element
        for keys, expected in [((Keys.ARROW_UP,) * 3, "3"), ((Keys.SHIFT, Keys.ARROW_UP), "3.5"),
                               ((Keys.ARROW_LEFT,), "2.5"), ((Keys.PAGE_UP,), "12.5"), ((Keys.END,), "100"),
                               ((Keys.ARROW_UP,), "100"), ((Keys.HOME,), "0")]:
            with self.subTest(keys=keys):
                active.send_keys(*keys)
                self.assertEqual(self.shown("chazi", whole_knob=True), expected)
        active.send_keys(Keys.TAB)
        self.assertEqual(self.driver.switch_to.active_element.get_attribute("id"), "knob-shangtou")

    def export(self, bits):
        for old in self.downloads.iterdir():
            old.unlink()
        self.driver.find_element(By.CSS_SELECTOR, f"#format option[value='{bits}']").click()
        self.driver.find_element(By.ID, "export").click()
        wav = wait_for(lambda: next((f for f in self.downloads.glob("*.wav")), None), what="the download")
        wait_for(lambda: not any(self.downloads.glob("*.crdownload")), what="the download to finish")
        return wav

    def test_export_downloads_what_render_gives(self):
        knob = self.knob("chazi")
        knob.send_keys(Keys.PAGE_UP, Keys.PAGE_UP, Keys.PAGE_UP, Keys.ARROW_UP, Keys.SHIFT, Keys.ARROW_UP)
        self.knob("shangtou").send_keys(Keys.PAGE_UP * 8)
        self.assertEqual(self.shown("chazi"), "31.5")
        # sox reads back each file; the float one is compared as stored, since sox holds 25 bits.
        for bits, encoding, tolerance in [("32f", "f32", 0), ("16", "s16", 1.5 / 32768)]:
            with self.subTest(bits=bits):
                wav = self.export(bits)
                self.assertEqual(wav.name, "demo-voice-tundravox.wav")
                info = {key: subprocess.run(["sox", "--i", f"-{key}", str(wav)], check=True, capture_output=True,
                                            text=True).stdout.strip() for key in "crse"}
                self.assertEqual((info["c"], info["r"]), ("2", "48000"))
                self.assertEqual(int(info["s"]), 6 * 48000 + 72000)
                raw = self.fixtures / f"export.{encoding}"
                subprocess.run(["sox", str(wav), "-t", encoding, str(raw)], check=True)
                if bits == "32f":
                    write_fixture(raw, read_float_wav(wav)[1])
                result = self.browser.run(PAGE_HELPERS + """
                    const bytes = await (await fetch('/fixtures/' + args[0])).arrayBuffer();
                    const data = args[0].endsWith('f32') ? new Float32Array(bytes)
                      : Float32Array.from(new Int16Array(bytes), (v) => v / 32768);
                    const exported = [0, 1].map((ch) => data.filter((_, i) => i % 2 === ch));
                    const input = await window.tundravox.demoVoice(48000);
                    const rendered = await window.tundravox.render(input, 48000, { chazi: 31.5, shangtou: 80 });
                    const plain = rendered.map((ch) => ch.map((v) => Math.round(v * 32768) / 32768));
                    return { ...compare(rendered, exported), unlikeRounding: compare(plain, exported).differing };
                """, raw.name)
                self.assertEqual(result["lengths"][0], result["lengths"][1])
                self.assertLessEqual(result["maxDiff"], tolerance)
                if bits == "16":
                    self.assertGreater(result["unlikeRounding"], 0)  # dithered, not merely rounded
        self.assertEqual(self.browser.console_errors(), [])

    # A file that opens with a click, exported at the knobs' values, is the host program's render
    # of it at them from the first sample.
    def test_export_of_a_file_is_the_native_render(self):
        self.knob("chazi").send_keys(Keys.PAGE_UP * 3)
        self.knob("shangtou").send_keys(Keys.PAGE_UP * 8)
        self.assertEqual((self.shown("chazi"), self.shown("shangtou")), ("30", "80"))
        rate = self.browser.run("const context = new AudioContext(); await context.close(); return context.sampleRate;")
        clicked = self.fixtures / "clicked.wav"
        clicked_demo(clicked, rate)
        native = self.fixtures / "clicked-native.wav"
        render_native(clicked, native, "--chazi", 30, "--shangtou", 80, "--block", 128)
        self.driver.find_element(By.CSS_SELECTOR, "input[name=source][value=file]").click()
        self.driver.find_element(By.ID, "file").send_keys(str(clicked))
        wait_for(lambda: self.driver.find_element(By.ID, "file-name").text == "clicked.wav", what="the file")
        exported = read_float_wav(self.export("32f"))
        expected = read_float_wav(native)
        self.assertEqual(exported[0], expected[0])
        self.assertEqual(exported[1].shape, expected[1].shape)
        difference = np.abs(exported[1].astype(np.float64) - expected[1])
        print(f"\n  export at 30/80: largest difference to native {difference.max():.3g} "
              f"({difference[:rate // 20].max():.3g} in the first 50 ms)", end="")
        self.assertLessEqual(difference.max(), 1e-5)

    def set_knob(self, name, value):
        """Keys to a whole value: Home, then tens and ones."""
        self.knob(name).send_keys(Keys.HOME, *([Keys.PAGE_UP] * (value // 10)), *([Keys.ARROW_UP] * (value % 10)))
        self.assertEqual(self.knob(name).get_attribute("aria-valuetext"), str(value))

    def test_integer_exports_are_the_host_programs_files_byte_for_byte(self):
        for chazi, shangtou in [(0, 0), (35, 80)]:
            self.set_knob("chazi", chazi)
            self.set_knob("shangtou", shangtou)
            for bits in ("16", "24"):
                with self.subTest(chazi=chazi, shangtou=shangtou, bits=bits):
                    native = self.fixtures / f"native-{chazi}-{shangtou}-{bits}.wav"
                    render_native("--demo", native, "--bits", bits, "--block", 128, "--chazi", chazi,
                                  "--shangtou", shangtou)
                    exported = self.export(bits).read_bytes()
                    expected = native.read_bytes()
                    self.assertEqual(len(exported), len(expected))
                    differing = sum(a != b for a, b in zip(exported, expected))
                    self.assertEqual(differing, 0, f"{differing} bytes differ")

    def open_file(self, path):
        self.driver.find_element(By.CSS_SELECTOR, "input[name=source][value=file]").click()
        self.driver.find_element(By.ID, "file").send_keys(str(path))

    # A long file shows its reading and its render as they go, and the page stays responsive;
    # a cancelled export stops and saves nothing.
    def test_a_long_export_shows_progress_and_can_be_cancelled(self):
        long = self.fixtures / "long.wav"
        subprocess.run(["sox", "-n", "-r", "48000", "-c", "2", "-b", "16", str(long), "synth", "240", "pinknoise"], check=True)
        self.browser.run("""
            window.gaps = { last: performance.now(), longest: 0, reading: new Set(), exporting: new Set() };
            window.ticker = setInterval(() => {
              const now = performance.now();
              gaps.longest = Math.max(gaps.longest, now - gaps.last);
              gaps.last = now;
              for (const [id, seen] of [['file-progress', gaps.reading], ['export-progress', gaps.exporting]]) {
                const bar = document.getElementById(id);
                if (!bar.hidden) seen.add(bar.value);
              }
            }, 5);
        """)
        self.open_file(long)
        wait_for(lambda: self.driver.find_element(By.ID, "file-name").text == "long.wav", what="the file")
        wav = self.export("32f")
        result = self.browser.run("clearInterval(ticker); return { longest: gaps.longest, reading: [...gaps.reading],"
                                  " exporting: [...gaps.exporting] };")
        self.assertEqual(wav.name, "long-tundravox.wav")
        for seen in ("reading", "exporting"):
            self.assertTrue(any(0 < f < 1 for f in result[seen]), result)
        self.assertLess(result["longest"], 1000)  # the page's own thread never waited on the render

        wav.unlink()
        self.driver.find_element(By.ID, "export").click()
        wait_for(lambda: self.browser.run("return document.getElementById('export-progress').value > 0.05;"),
                 what="the export under way")
        self.driver.find_element(By.ID, "cancel-export").click()
        status = self.driver.find_element(By.ID, "export-status")
        wait_for(lambda: "nothing was saved" in status.text, what="the cancellation")
        self.assertTrue(self.driver.find_element(By.ID, "export").is_displayed())
        self.assertFalse(self.driver.find_element(By.ID, "cancel-export").is_displayed())
        time.sleep(3)  # longer than the rest of the render would have taken
        self.assertEqual(list(self.downloads.iterdir()), [])
        self.assertEqual(self.driver.find_element(By.ID, "errors").text, "")

    # A file exports at its own rate and channel count: the bytes the host program writes of it,
    # whatever the device's rate. A WAV is read by the page itself, a FLAC decoded by the browser
    # at the rate its header gives; 16-bit inputs catch a decoder's uneven scaling of negative and
    # positive samples.
    def test_a_file_exports_at_its_own_rate_as_the_host_program_renders_it(self):
        self.set_knob("chazi", 35)
        self.set_knob("shangtou", 80)
        for rate, channels, input_bits, kind in [(44100, 2, 16, "wav"), (48000, 2, 24, "wav"), (96000, 2, 16, "wav"),
                                                 (192000, 2, 24, "wav"), (11025, 1, 16, "wav"), (96000, 2, 24, "flac"),
                                                 (22050, 1, 16, "flac")]:
            source = self.fixtures / f"voice-{rate}.{kind}"
            subprocess.run(["sox", "-n", "-r", str(rate), "-c", str(channels), "-b", str(input_bits), str(source),
                            "synth", "0.5", "pinknoise", "gain", "-3"], check=True)
            self.open_file(source)
            wait_for(lambda: self.driver.find_element(By.ID, "file-name").text == source.name, what="the file")
            info = self.driver.find_element(By.ID, "export-info").text
            self.assertIn(f"{rate} Hz", info)
            self.assertIn("mono" if channels == 1 else "stereo", info)
            self.assertIn("0:02.0", info)  # half a second and the tail
            for bits in ("16", "24"):
                with self.subTest(rate=rate, channels=channels, input_bits=input_bits, kind=kind, bits=bits):
                    native = self.fixtures / f"native-{rate}-{kind}-{bits}.wav"
                    render_native(source, native, "--bits", bits, "--block", 128, "--chazi", 35, "--shangtou", 80)
                    exported = self.export(bits).read_bytes()
                    expected = native.read_bytes()
                    self.assertEqual(len(exported), len(expected))
                    differing = sum(a != b for a, b in zip(exported, expected))
                    self.assertEqual(differing, 0, f"{differing} bytes differ")

    # A WAV's sizes are 32-bit: an export that would not fit is refused before it renders.
    def test_an_export_larger_than_a_wav_holds_is_refused(self):
        message = self.browser.run("""
            const { ExportJob } = await import('./app/exporter.js');
            const module = await WebAssembly.compileStreaming(fetch('engine/tundravox-engine.wasm'));
            const nothing = [new Float32Array(0), new Float32Array(0)];
            const source = { sampleRate: 192000, channels: 2, frames: 2 ** 29, export: { channels: nothing } };
            const job = new ExportJob(module, source, {}, '32f');
            const late = setTimeout(() => job.cancel(), 10000); // a render that began is cut short
            try { await job.done; return null; } catch (error) { return error.message; } finally { clearTimeout(late); }
        """)
        self.assertIn("4 GB", message or "")

    # The demo voice exports at its own 48 kHz, before and after playback opened the device.
    def test_the_demo_exports_at_48_khz_whatever_the_device_plays_at(self):
        self.assertIn("48000 Hz", self.driver.find_element(By.ID, "export-info").text)
        self.driver.find_element(By.ID, "play").click()
        wait_for(lambda: self.browser.run("return tundravoxPage.effectNode !== undefined;"), what="the live effect")
        self.driver.find_element(By.ID, "play").click()
        wav = self.export("24")
        info = subprocess.run(["sox", "--i", "-r", str(wav)], check=True, capture_output=True, text=True).stdout
        self.assertEqual(info.strip(), "48000")

    def test_the_microphone_is_heard_through_the_effect(self):
        self.driver.find_element(By.CSS_SELECTOR, "input[name=source][value=microphone]").click()
        self.assertTrue(self.driver.find_element(By.ID, "microphone-note").is_displayed())
        self.assertFalse(self.driver.find_element(By.ID, "export").is_enabled())
        self.driver.find_element(By.ID, "play").click()
        loudest = 0.0
        end = time.monotonic() + 5
        while time.monotonic() < end and loudest < 20:
            loudest = max(loudest, self.browser.run("return parseFloat(document.getElementById('meter-bar').style.width) || 0;"))
            time.sleep(0.05)
        self.assertGreater(loudest, 20)  # more than -48 dBFS
        self.assertEqual(self.driver.find_element(By.ID, "errors").text, "")

    def test_the_knobs_and_bypass_reach_the_live_effect(self):
        self.driver.find_element(By.ID, "play").click()
        parameter = "return tundravoxPage.effectNode && tundravoxPage.effectNode.parameters.get(args[0]).value;"
        wait_for(lambda: self.browser.run(parameter, "chazi") == 0, what="the live effect")
        self.knob("chazi").send_keys(Keys.PAGE_UP, Keys.PAGE_UP)
        ActionChains(self.driver).move_to_element(self.knob("shangtou")).click_and_hold().move_by_offset(0, -44) \
            .release().perform()
        self.driver.find_element(By.ID, "bypass").click()
        for name, value in [("chazi", 20), ("shangtou", 20), ("bypass", 1)]:
            with self.subTest(name=name):
                wait_for(lambda: self.browser.run(parameter, name) == value, what=f"{name} at {value}")

    def transport(self):
        return self.browser.run(TRANSPORT)

    def click_bar(self, fraction, drag_to=None):
        """Presses the seek bar at a fraction of its width, drags it to another in two moves, and
        lets go. The thumb's own width puts the value a little off the fraction of the length."""
        bar = self.driver.find_element(By.ID, "seek")
        width = bar.size["width"]
        actions = ActionChains(self.driver).move_to_element_with_offset(bar, round((fraction - 0.5) * width), 0)
        actions.click_and_hold()
        if drag_to is not None:
            step = round((drag_to - fraction) * width / 2)
            actions.move_by_offset(step, 0).move_by_offset(step, 0)
        actions.release().perform()

    def wait_for_players(self, live):
        wait_for(lambda: self.transport()["live"] == live, what=f"{live} players")

    def test_clicks_close_together_never_start_two_players(self):
        for gap in ["none", 1, 2, 3, 5, "double-click"]:
            with self.subTest(gap_ms=gap):
                # The first Play of a page, which waits for the audio engine to start.
                self.browser.open(self.server.url)
                face_ready(self.browser)
                play = self.driver.find_element(By.ID, "play")
                if gap == "double-click":
                    ActionChains(self.driver).double_click(play).perform()
                else:
                    self.browser.run("""
                        const play = document.getElementById('play');
                        play.click();
                        if (args[0] !== 'none') await new Promise((resolve) => setTimeout(resolve, args[0]));
                        play.click();
                    """, gap)
                wait_for(lambda: self.browser.run("return tundravoxPage.effectNode !== undefined;"), what="the effect")
                time.sleep(0.2)  # a start that waited has come by now
                after = self.transport()
                self.assertLessEqual(after["most"], 1, after)
                self.assertEqual(after["live"], 1 if after["button"] == "Pause" else 0, after)
                if after["live"] == 0:
                    play.click()
                    self.wait_for_players(1)
                self.driver.find_element(By.ID, "stop").click()
                stopped = self.transport()
                self.assertEqual((stopped["live"], stopped["most"], stopped["button"], stopped["time"]),
                                 (0, 1, "Play", "0:00.0 / 0:06.0"))

    def test_the_transport_pauses_seeks_and_loops(self):
        play = self.driver.find_element(By.ID, "play")
        self.assertEqual(self.transport()["time"], "0:00.0 / 0:06.0")
        play.click()
        self.wait_for_players(1)
        time.sleep(0.4)
        play.click()  # pause
        paused = self.transport()
        self.assertEqual((paused["live"], paused["button"]), (0, "Play"))
        self.assertGreater(paused["position"], 0.2)
        time.sleep(0.2)
        self.assertEqual(self.transport()["position"], paused["position"])
        play.click()  # resumes where it paused
        self.wait_for_players(1)
        self.assertAlmostEqual(self.transport()["offsets"][-1], paused["position"], delta=0.02)
        # A click on the bar seeks there; a drag seeks all the way and ends where it is let go.
        for press, drag_to, seconds in [(0.5, None, 3), (0.25, 0.75, 4.5)]:
            with self.subTest(press=press, drag_to=drag_to):
                before = len(self.transport()["offsets"])
                self.click_bar(press, drag_to)
                moved = self.transport()
                self.assertEqual(moved["live"], 1)
                self.assertAlmostEqual(moved["offsets"][-1], seconds, delta=0.3)
                self.assertGreaterEqual(len(moved["offsets"]) - before, 1 if drag_to is None else 2)
        # Looping (on by default): past the end the same player goes on from the start.
        self.click_bar(0.98)
        looped_from = len(self.transport()["offsets"])
        time.sleep(0.6)
        looped = self.transport()
        self.assertEqual((looped["live"], len(looped["offsets"])), (1, looped_from))
        self.assertLess(looped["position"], 1)
        # Without the loop it ends at the end, back at the start, and a click there waits to play.
        self.driver.find_element(By.ID, "loop").click()
        self.click_bar(0.98)
        wait_for(lambda: self.transport()["button"] == "Play", what="the end")
        ended = self.transport()
        self.assertEqual((ended["live"], ended["time"]), (0, "0:00.0 / 0:06.0"))
        self.click_bar(0.5)
        waiting = self.transport()
        self.assertEqual((waiting["live"], len(waiting["offsets"])), (0, len(ended["offsets"])))
        self.assertAlmostEqual(waiting["position"], 3, delta=0.1)
        self.assertTrue(waiting["time"].startswith(f"0:0{waiting['position']:.1f}"), waiting)
        play.click()
        self.wait_for_players(1)
        self.assertAlmostEqual(self.transport()["offsets"][-1], waiting["position"], delta=0.001)
        self.driver.find_element(By.ID, "stop").click()
        stopped = self.transport()
        self.assertEqual((stopped["live"], stopped["most"], stopped["time"]), (0, 1, "0:00.0 / 0:06.0"))
        self.assertEqual(self.browser.console_errors(), [])

    def test_knobs_bypass_and_language_are_kept_for_the_next_visit_and_reset(self):
        kept = self.driver.find_element(By.CSS_SELECTOR, ".kept")
        self.assertIn("kept in this browser", kept.text)  # a first visit says so, and how to reset
        self.assertTrue(self.driver.find_element(By.ID, "reset").is_displayed())
        self.set_knob("chazi", 35)
        self.set_knob("shangtou", 80)
        self.driver.find_element(By.ID, "bypass").click()
        self.driver.find_element(By.ID, "language").click()
        parameter = "return tundravoxPage.effectNode && tundravoxPage.effectNode.parameters.get(args[0]).value;"

        def reopened(chazi, shangtou, bypass, lang):
            self.browser.open(self.server.url, keep_settings=True)
            face_ready(self.browser)
            self.assertEqual((self.shown("chazi", whole_knob=True), self.shown("shangtou", whole_knob=True)),
                             (str(chazi), str(shangtou)))
            self.assertEqual(self.driver.find_element(By.ID, "bypass").is_selected(), bypass)
            self.assertEqual(self.driver.find_element(By.TAG_NAME, "html").get_attribute("lang"), lang)

        reopened(35, 80, True, "zh-CN")
        self.driver.find_element(By.ID, "play").click()  # the live effect starts at what was kept
        for name, value in [("chazi", 35), ("shangtou", 80), ("bypass", 1)]:
            wait_for(lambda: self.browser.run(parameter, name) == value, what=f"{name} at {value}")
        self.driver.find_element(By.ID, "reset").click()
        for name, value in [("chazi", 0), ("shangtou", 0), ("bypass", 0)]:
            wait_for(lambda: self.browser.run(parameter, name) == value, what=f"{name} back at {value}")
        self.assertEqual(self.driver.find_element(By.TAG_NAME, "html").get_attribute("lang"), "en")
        reopened(0, 0, False, "en")
        # What the page did not keep is as if nothing were kept.
        for text in ['{"chazi": 500, "shangtou": -1, "bypass": "yes", "language": "fr"}', "not JSON", "[35, 80]", "null"]:
            with self.subTest(kept=text):
                self.browser.run("localStorage.setItem('tundravox.settings', args[0]);", text)
                reopened(0, 0, False, "en")
        self.assertEqual(self.browser.console_errors(), [])

    # Files the page does not open say why in the error box, and the source stays as it was; a
    # WAV cut short is refused as the host program refuses it.
    def test_files_the_page_refuses_say_why(self):
        tone = self.fixtures / "tone.wav"
        subprocess.run(["sox", "-n", "-r", "48000", "-c", "2", "-b", "16", str(tone), "synth", "0.5", "sine", "440", "gain", "-3"],
                       check=True)
        whole = tone.read_bytes()
        data = whole.index(b"data") + 8
        cut = self.fixtures / "cut.wav"
        cut.write_bytes(whole[:data + 4000 * 4 + 2])
        empty = self.fixtures / "empty.wav"
        empty.write_bytes(whole[:data - 4] + b"\x00\x00\x00\x00")
        slow = self.fixtures / "slow.wav"
        subprocess.run(["sox", "-n", "-r", "4000", "-c", "1", "-b", "16", str(slow), "synth", "0.1", "sine", "440"],
                       check=True)
        bad = self.fixtures / "not-audio.wav"
        bad.write_bytes(b"RIFF\x10\x00\x00\x00WAVEjunkjunkjunk")
        refused = subprocess.run([str(TUNDRAVOX), "render", str(cut), str(self.fixtures / "cut-out.wav")],
                                 capture_output=True, text=True)
        self.assertEqual(refused.returncode, 2)
        self.assertIn("is cut short: it holds 4000 frames of the 24000", refused.stderr)
        self.open_file(tone)
        wait_for(lambda: self.driver.find_element(By.ID, "file-name").text == "tone.wav", what="the file")
        for path, words in [(cut, "is cut short: it holds 4000 frames of the 24000"), (empty, "is empty"),
                            (slow, "4000 Hz"), (bad, "cannot decode")]:
            with self.subTest(path=path.name):
                self.open_file(path)
                errors = self.driver.find_element(By.ID, "errors")
                wait_for(lambda: path.name in errors.text, what="the error")
                self.assertIn(words, errors.text)
                self.assertEqual(self.driver.find_element(By.ID, "file-name").text, "tone.wav")
                self.assertIn("0:02.0", self.driver.find_element(By.ID, "export-info").text)
        self.assertEqual(self.browser.console_errors(), [])

    # More than two channels: the first two are used, which a notice says, apart from errors.
    def test_a_file_is_played_and_exported_under_its_name(self):
        tone = self.fixtures / "tone 3ch.wav"
        subprocess.run(["sox", "-n", "-r", "48000", "-c", "3", "-b", "16", str(tone), "synth", "0.5", "sine", "440"], check=True)
        self.open_file(tone)
        notices = self.driver.find_element(By.ID, "notices")
        wait_for(lambda: "3" in notices.text and "tone 3ch.wav" in notices.text, what="the notice on channels")
        self.assertEqual(notices.find_element(By.CSS_SELECTOR, "p").get_attribute("class"), "notice")
        self.assertFalse(self.driver.find_element(By.ID, "errors").is_displayed())
        wav = self.export("24")
        self.assertEqual(wav.name, "tone 3ch-tundravox.wav")
        self.assertEqual(subprocess.run(["sox", "--i", "-c", str(wav)], capture_output=True, text=True).stdout.strip(), "2")

    # A file of many channels is read a few frames at a time, in reads its header cannot make large:
    # its first two channels export as the host program renders them alone.
    def test_a_file_of_many_channels_exports_its_first_two_as_the_host_program_renders_them(self):
        self.set_knob("chazi", 35)
        self.set_knob("shangtou", 80)
        frames = np.random.default_rng(7).normal(0, 0.2, (24000, 100)).clip(-1, 1)
        many, first_two = self.fixtures / "many channels.wav", self.fixtures / "first two.wav"
        write_float_wav(many, frames, 48000)
        write_float_wav(first_two, frames[:, :2], 48000)
        native = self.fixtures / "first two-native.wav"
        render_native(first_two, native, "--bits", "16", "--block", 128, "--chazi", 35, "--shangtou", 80)
        # The page's reads of the file, each a slice of it.
        self.browser.run("""
            const slice = Blob.prototype.slice;
            window.largestRead = 0;
            Blob.prototype.slice = function (start = 0, end = this.size, ...rest) {
              largestRead = Math.max(largestRead, Math.min(end, this.size) - start);
              return slice.call(this, start, end, ...rest);
            };
        """)
        self.open_file(many)
        wait_for(lambda: self.driver.find_element(By.ID, "file-name").text == many.name, what="the file")
        self.assertLessEqual(self.browser.run("return largestRead;"), 4 << 20)
        self.assertEqual(self.export("16").read_bytes(), native.read_bytes())


class PageErrors(unittest.TestCase):
    def test_a_page_opened_from_a_file_says_how_to_serve_it(self):
        browser = Browser()
        try:
            browser.driver.get((SITE / "index.html").as_uri())
            errors = browser.driver.find_element(By.ID, "errors")
            self.assertIn("http://localhost", errors.text)
            self.assertIn("python3 serve.py", errors.text)
        finally:
            browser.quit()

    def test_a_browser_without_what_the_engine_needs_is_told_so(self):
        with tempfile.TemporaryDirectory() as fixtures:
            server = Server(fixtures)
            try:
                for missing in ("AudioWorkletNode", "WebAssembly"):
                    with self.subTest(missing=missing):
                        browser = Browser()
                        try:
                            browser.driver.execute_cdp_cmd("Page.addScriptToEvaluateOnNewDocument",
                                                           {"source": f"delete window.{missing};"})
                            browser.driver.get(server.url)
                            errors = browser.driver.find_element(By.ID, "errors")
                            wait_for(lambda: missing.replace("Node", "") in errors.text, what="the message")
                        finally:
                            browser.quit()
            finally:
                server.stop()

    def test_a_refused_microphone_is_said_on_the_page(self):
        with tempfile.TemporaryDirectory() as fixtures:
            server = Server(fixtures)
            browser = Browser(fake_microphone_ui=False)
            try:
                browser.open(server.url)
                browser.driver.execute_cdp_cmd("Browser.setPermission", {
                    "permission": {"name": "microphone"}, "setting": "denied", "origin": server.url.rstrip("/")})
                browser.driver.find_element(By.CSS_SELECTOR, "input[name=source][value=microphone]").click()
                browser.driver.find_element(By.ID, "play").click()
                errors = browser.driver.find_element(By.ID, "errors")
                wait_for(lambda: "refused" in errors.text, what="the refusal")
            finally:
                browser.quit()
                server.stop()


if __name__ == "__main__":
    unittest.main()

"""The web edition as a Web Audio Module 2, loaded by URL from the site's own server into a host
page on another origin, on the SDK's host side, in headless Chromium: what the host sees, the
sound, automation, saved state, two instances, the factory presets; and what that server sends.
The stereo tail also in Debian's Firefox ESR, through WebDriver BiDi."""
import http.client
import json
import os
import shutil
import struct
import subprocess
from pathlib import Path
from urllib.parse import quote, urlsplit

from selenium.webdriver.common.action_chains import ActionChains
from selenium.webdriver.common.by import By
from selenium.webdriver.support.select import Select

import numpy as np

from browser import PAGE_HELPERS, PROJECT_VERSION, ROOT, SITE, TUNDRAVOX, BrowserTestCase, SiteServer, clicked_demo, \
    read_float_wav, render_native, wait_for, write_fixture, write_float_wav
from firefox import Firefox

# The SDK as npm installed it (scripts/web/setup): the host page's own copy.
SDK = Path(os.environ.get("TUNDRA_CACHE_DIR", ROOT / ".cache")) / "web/npm/node_modules/@webaudiomodules/sdk/dist/index.js"
RATE = 48000

# In-page helpers: a stereo test signal, a digest of channels, the plug-in's values.
HELPERS = """
const signal = (seconds) => {
  const length = Math.round(seconds * 48000), channels = [new Float32Array(length), new Float32Array(length)];
  let seed = 12345;
  for (let i = 0; i < length; ++i) {
    seed = (seed * 1103515245 + 12345) % 2147483648;
    const noise = seed / 2147483648 - 0.5;
    channels[0][i] = 0.5 * Math.sin(i * 0.031) + 0.1 * noise;
    channels[1][i] = 0.4 * Math.sin(i * 0.017 + 1) - 0.1 * noise;
  }
  return channels;
};
const digest = async (channels) => {
  const bytes = new Uint8Array(channels.length * channels[0].length * 4);
  channels.forEach((channel, ch) => bytes.set(new Uint8Array(channel.buffer, channel.byteOffset, channel.byteLength), ch * channel.byteLength));
  return Array.from(new Uint8Array(await crypto.subtle.digest('SHA-256', bytes)), (b) => b.toString(16).padStart(2, '0')).join('');
};
const values = async (wam) => {
  const all = await wam.audioNode.getParameterValues(false);
  return Object.fromEntries(Object.entries(all).map(([id, data]) => [id, data.value]));
};
const set = (wam, settings) => wam.audioNode.setParameterValues(Object.fromEntries(
  Object.entries(settings).map(([id, value]) => [id, { id, value, normalized: false }])));
const bytes = (list) => new Uint8Array(list);
// Events go to the processor by message; an answer to a later request means they have arrived,
// which an offline context needs before it starts rendering.
const schedule = async (wam, ...events) => {
  wam.audioNode.scheduleEvents(...events);
  await wam.audioNode.getCompensationDelay();
};
"""


def binary_xml(text, length=None, magic=b"VC2!"):
    """A document as JUCE's copyXmlToBinary stores it: magic, length, text, a zero byte; the length
    and the magic may be given to make a blob that is not one."""
    data = text.encode()
    return magic + struct.pack("<i", len(data) if length is None else length) + data + b"\0"


def float32(value):
    return struct.unpack("<f", struct.pack("<f", value))[0]


def host_program_state(*arguments):
    """Runs `tundravox state` and returns the values it prints."""
    out = subprocess.run([str(TUNDRAVOX), "state", *map(str, arguments)], check=True, capture_output=True, text=True).stdout
    return dict(line.split() for line in out.splitlines())


class WamInHost(BrowserTestCase):
    @classmethod
    def setUpClass(cls):
        cls.fixtures = cls.scratch_folder("tundra-web-wam-")
        for page in (ROOT / "tests" / "web" / "wam_host").iterdir():
            shutil.copy(page, cls.fixtures / page.name)
        shutil.copy(SDK, cls.fixtures / "wam-sdk.js")  # the host's own copy of the SDK
        cls.serve(cls.fixtures)
        # The plug-in comes from another origin, the site's own server on another port.
        cls.site = SiteServer()
        cls.addClassCleanup(cls.site.stop)
        cls.host_url = cls.server.url + "fixtures/host.html?plugin=" + quote(cls.site.url + "wam/index.js")

    def setUp(self):
        self.browser.driver.get(self.host_url)
        self.browser.run("await window.wamHost.plugin;")

    def tearDown(self):
        self.assertEqual(self.browser.console_errors(), [])

    def run_host(self, body, *args):
        return self.browser.run(HELPERS + body, *args)

    def test_the_host_sees_the_descriptor_and_the_plugins_parameters(self):
        result = self.run_host("""
            const wam = await window.wamHost.instance(new AudioContext());
            const info = await wam.audioNode.getParameterInfo();
            return { descriptor: wam.descriptor, info, order: Object.keys(info), values: await values(wam),
                     isWam: wam.isWebAudioModule };
        """)
        descriptor = result["descriptor"]
        self.assertTrue(result["isWam"])
        self.assertEqual((descriptor["name"], descriptor["vendor"], descriptor["version"]),
                         ("Quorvane Tundravox", "ORVEN SOL", PROJECT_VERSION))
        self.assertEqual((descriptor["isInstrument"], descriptor["hasAudioInput"], descriptor["hasAudioOutput"]),
                         (False, True, True))
        self.assertEqual((descriptor["hasMidiInput"], descriptor["hasMidiOutput"]), (False, False))
        self.assertEqual(descriptor["thumbnail"], self.site.url + "wam/thumbnail.png")
        self.assertEqual(descriptor["website"], "https://www.orvensol.com")
        self.assertTrue({"vocal", "effect", "echo"} <= set(descriptor["keywords"]), descriptor["keywords"])
        info = result["info"]
        self.assertEqual(result["order"], ["chazi", "shangtou", "bypass"])
        for name, label in [("chazi", "Chazi"), ("shangtou", "Shangtou")]:
            self.assertEqual({k: info[name][k] for k in ("label", "type", "minValue", "maxValue", "defaultValue")},
                             {"label": label, "type": "float", "minValue": 0, "maxValue": 100, "defaultValue": 0})
        self.assertEqual((info["bypass"]["type"], info["bypass"]["label"]), ("boolean", "Bypass"))
        self.assertEqual(result["values"], {"chazi": 0, "shangtou": 0, "bypass": 0})

    def test_the_thumbnail_is_the_face_as_the_plugins_painters_paint_it(self):
        # Fetched by the host's page from the plug-in's origin, and held to the face painted by the
        # module now, frozen as the build froze it, at half size: each pixel the mean of four.
        result = self.run_host("""
            const wam = await window.wamHost.instance(new AudioContext());
            const url = wam.descriptor.thumbnail;
            const image = await createImageBitmap(await (await fetch(url)).blob());
            const canvas = new OffscreenCanvas(image.width, image.height);
            canvas.getContext('2d').drawImage(image, 0, 0);
            const shown = canvas.getContext('2d').getImageData(0, 0, image.width, image.height).data;
            const { Face } = await import(new URL('../app/face.js', url).href);
            const face = new Face(wam.engine.exports, 1);
            face.freeze(35, 80, 0.7, 30);
            face.paint();
            const painted = face.pixels(), width = face.width;
            let differing = 0;
            for (let y = 0; y < image.height; ++y)
              for (let x = 0; x < image.width * 4; ++x) {
                const at = (dx, dy) => painted[(2 * y + dy) * width * 4 + 2 * (x - x % 4) + x % 4 + dx * 4];
                if (shown[y * image.width * 4 + x] !== (at(0, 0) + at(1, 0) + at(0, 1) + at(1, 1) + 2) >> 2) ++differing;
              }
            const size = [image.width, image.height, face.width, face.height];
            face.destroy();
            return { size, differing };
        """)
        self.assertEqual(result, {"size": [390, 260, 780, 520], "differing": 0})

    def test_the_sites_server_lets_other_origins_in_and_keeps_to_its_folder(self):
        site = urlsplit(self.site.url)

        def ask(method, path):
            connection = http.client.HTTPConnection(site.hostname, site.port, timeout=10)
            try:
                connection.request(method, path)
                response = connection.getresponse()
                response.read()
                return response.status, dict(response.getheaders())
            finally:
                connection.close()

        for path, kind in [("/", "text/html"), ("/wam/index.js", "text/javascript"), ("/app/worklet.js", "text/javascript"),
                           ("/engine/tundravox-engine.wasm", "application/wasm"), ("/wam/thumbnail.png", "image/png"),
                           ("/style.css?v=1", "text/css")]:
            with self.subTest(path=path):
                status, headers = ask("GET", path)
                self.assertEqual(status, 200)
                self.assertEqual(headers["Content-Type"].split(";")[0], kind)
                self.assertEqual((headers["Access-Control-Allow-Origin"], headers["Cross-Origin-Resource-Policy"]),
                                 ("*", "cross-origin"))
        status, headers = ask("OPTIONS", "/wam/index.js")
        self.assertEqual((status, headers["Access-Control-Allow-Origin"]), (204, "*"))
        self.assertIn("GET", headers["Access-Control-Allow-Methods"])
        # The site's folder sits in build-web, beside the module's build: none of it is reachable.
        outside = "wasm/web/tundravox-engine.wasm"
        self.assertTrue((SITE.parent / outside).is_file())
        for path in [f"/../{outside}", f"/%2e%2e/{outside}", f"/app/..%2f..%2f{outside}", f"//{SITE.parent}/{outside}",
                     "/%00", "/app/", "/wam/sdk", "/nothing.js"]:
            with self.subTest(path=path):
                self.assertEqual(ask("GET", path)[0], 404)
        self.assertEqual(ask("DELETE", "/index.html")[0], 501)

    def test_values_keep_to_the_plugins_steps_and_range(self):
        result = self.run_host("""
            const wam = await window.wamHost.instance(new AudioContext());
            const out = [];
            for (const [chazi, shangtou, bypass] of args[0]) {
              await set(wam, { chazi, shangtou, bypass });
              out.push(await values(wam));
            }
            await wam.audioNode.setParameterValues({ chazi: { id: 'chazi', value: 0.5, normalized: true },
                                                     nothing: { id: 'nothing', value: 1 } });
            out.push(await values(wam));
            return out;
        """, [[35, 80, 1], [33.34, 150, 0.2], [-4, 99.96, 0]])
        self.assertEqual(result, [{"chazi": 35, "shangtou": 80, "bypass": 1},
                                  {"chazi": float32(33.3), "shangtou": 100, "bypass": 0},
                                  {"chazi": 0, "shangtou": 100, "bypass": 0},
                                  {"chazi": 50, "shangtou": 100, "bypass": 0}])

    def test_output_at_zero_is_what_the_page_renders_bit_for_bit(self):
        wam = self.run_host("""
            const input = signal(2);
            const out = await window.wamHost.render(input, 48000, 2, async (context, source) => {
              const wam = await window.wamHost.instance(context);
              source.connect(wam.audioNode).connect(context.destination);
            });
            return { out: await digest(out), input: await digest(input) };
        """)
        self.browser.open(self.server.url)
        page = self.browser.run(HELPERS + """
            const input = signal(2);
            return digest(await window.tundravox.render(input, 48000, { chazi: 0, shangtou: 0, tail: 0 }));
        """)
        self.assertEqual(wam["out"], page)
        self.assertEqual(wam["out"], wam["input"])

    def test_a_mono_input_is_processed_as_mono_and_a_stereo_one_as_stereo(self):
        result = self.run_host("""
            const [left] = signal(1);
            const state = await (async () => {
              const wam = await window.wamHost.instance(new AudioContext());
              await set(wam, { shangtou: 80 });
              return wam.audioNode.getState();
            })();
            const outputs = [];
            for (const input of [[left], [left, left.slice()]]) {
              const out = await window.wamHost.render(input, 48000, 2, async (context, source) => {
                const wam = await window.wamHost.instance(context, state);
                source.connect(wam.audioNode).connect(context.destination);
              });
              outputs.push({ same: out[0].every((s, i) => s === out[1][i]), changed: out[0].some((s, i) => s !== left[i]) });
            }
            return outputs;
        """)
        # The echoes are 133 ms left and 151 ms right, so a stereo pass tells the channels apart.
        self.assertEqual(result, [{"same": True, "changed": True}, {"same": False, "changed": True}])

    def test_a_stereo_tail_rings_out_in_stereo_as_the_plugins_does(self):
        self.check_stereo_tail("Chromium", self.run_host)

    def test_a_stereo_tail_rings_out_in_stereo_in_firefox_too(self):
        firefox = Firefox()
        self.addCleanup(firefox.quit)
        firefox.open(self.host_url)
        firefox.run("await window.wamHost.plugin;")
        self.check_stereo_tail("Firefox", lambda body, *args: firefox.run(HELPERS + body, *args))

    def check_stereo_tail(self, browser, run):
        # A stereo voice (its right side 5 ms ahead, after the click) that ends 1.5 s before the render does:
        # from the next block the WAM's input is no longer connected. Then, for the second case, a
        # mono voice while the tail still rings, which a stereo insert hears on both sides. Each
        # against the host program's render of the same stereo file, sample for sample.
        demo = clicked_demo(self.fixtures / "demo.wav").astype(np.float64)
        voice = demo[:RATE // 2]
        stereo = np.stack([voice[:, 0], np.concatenate([demo[:1, 1], demo[241:RATE // 2 + 240, 1]])], axis=1)
        mono_at = RATE // 2 + RATE // 4
        cases = {"source ends": [(0, stereo)], "then a mono source": [(0, stereo), (mono_at, voice[:, :1])]}
        for case, (name, sources) in enumerate(cases.items()):
            with self.subTest(case=name):
                length = max(start + len(frames) for start, frames in sources)
                mixed = np.zeros((length, 2))
                for start, frames in sources:
                    mixed[start:start + len(frames)] += frames  # a mono source on both sides
                write_float_wav(self.fixtures / "tail-in.wav", mixed, RATE)
                render_native(self.fixtures / "tail-in.wav", self.fixtures / "tail-out.wav", "--chazi", 30,
                              "--shangtou", 80, "--block", 128)
                native = read_float_wav(self.fixtures / "tail-out.wav")[1]
                # Names of their own, which the browser has not cached.
                write_fixture(self.fixtures / f"tail-native-{case}.f32", native)
                for index, (start, frames) in enumerate(sources):
                    write_fixture(self.fixtures / f"tail-source-{case}-{index}.f32", frames)
                result = run(PAGE_HELPERS + """
                    const [starts, channelCounts, length, c] = args;
                    const native = await fixture(`tail-native-${c}.f32`, 2);
                    const sources = await Promise.all(starts.map((_, i) => fixture(`tail-source-${c}-${i}.f32`, channelCounts[i])));
                    const context = new OfflineAudioContext(2, length, 48000);
                    const wam = await window.wamHost.instance(context);
                    await set(wam, { chazi: 30, shangtou: 80 });
                    wam.audioNode.connect(context.destination);
                    sources.forEach((channels, i) => {
                      const buffer = context.createBuffer(channels.length, channels[0].length, 48000);
                      channels.forEach((channel, ch) => buffer.copyToChannel(channel, ch));
                      const source = new AudioBufferSourceNode(context, { buffer });
                      source.connect(wam.audioNode);
                      source.start(starts[i] / 48000);
                    });
                    const rendered = await context.startRendering();
                    const out = [0, 1].map((ch) => rendered.getChannelData(ch));
                    const end = sources[0][0].length;
                    const part = (from, to) => compare(out.map((ch) => ch.subarray(from, to)), native.map((ch) => ch.subarray(from, to)));
                    return { before: part(0, end), after: [0, 1].map((ch) => compare([out[ch].subarray(end)], [native[ch].subarray(end)])),
                             rightDiffers: out[0].subarray(end).some((s, i) => s !== out[1][end + i]) };
                """, [start for start, _ in sources], [frames.shape[1] for _, frames in sources], len(native), case)
                left, right = result["after"]
                print(f"\n  {browser}, {name}: largest difference to the host program before the first source ends "
                      f"{result['before']['maxDiff']:.3g}, after it {left['maxDiff']:.3g} left, "
                      f"{right['maxDiff']:.3g} right", end="")
                self.assertTrue(result["rightDiffers"])  # the tail is stereo
                for part in (result["before"], left, right):
                    self.assertEqual(part["differing"], 0, part)

    def test_automation_lands_where_it_was_scheduled(self):
        scheduled = RATE + 37  # inside the block that starts at frame 48000
        for name in ("chazi", "shangtou"):
            with self.subTest(parameter=name):
                first = self.run_host("""
                    const input = signal(1.5);
                    const out = await window.wamHost.render(input, 48000, 2, async (context, source) => {
                      const wam = await window.wamHost.instance(context);
                      source.connect(wam.audioNode).connect(context.destination);
                      await schedule(wam, { type: 'wam-automation', time: args[1] / 48000,
                                            data: { id: args[0], value: 100, normalized: false } });
                    });
                    return out[0].findIndex((s, i) => s !== input[0][i] || out[1][i] !== input[1][i]);
                """, name, scheduled)
                print(f"\n  {name} automation scheduled at frame {scheduled} lands at frame {first}", end="")
                self.assertGreaterEqual(first, 0)
                self.assertLess(abs(first - scheduled), 128)

    def test_automation_ramps_as_the_pages_live_effect_does(self):
        # Both at the start of the block at 1 s, where the page's worklet takes its parameters: the
        # two must ramp alike, frame for frame, with no second ramp of the SDK's on top. The page
        # gets the values the WAM holds, which keep to the plug-in's steps as the page's do not.
        result = self.run_host("""
            const { createEffectNode } = await import('/app/live.js');
            const engine = await WebAssembly.compile(await (await fetch('/engine/tundravox-engine.wasm')).arrayBuffer());
            const input = signal(1.5), moves = [['chazi', 60], ['shangtou', 90]];
            let held;
            const wam = await window.wamHost.render(input, 48000, 2, async (context, source) => {
              held = await window.wamHost.instance(context);
              source.connect(held.audioNode).connect(context.destination);
              await schedule(held, ...moves.map(([id, value]) =>
                ({ type: 'wam-automation', time: 1, data: { id, value, normalized: false } })));
            });
            const legal = await values(held);
            const live = await window.wamHost.render(input, 48000, 2, async (context, source) => {
              const node = await createEffectNode(context, engine);
              moves.forEach(([id]) => node.parameters.get(id).setValueAtTime(legal[id], 1));
              source.connect(node).connect(context.destination);
            });
            return { same: await digest(wam) === await digest(live), changed: wam[0].some((s, i) => s !== input[0][i]) };
        """)
        self.assertEqual(result, {"same": True, "changed": True})

    def test_values_set_before_the_audio_starts_are_in_force_from_the_first_frame(self):
        # A sample of 2.0 at frame 1: at full amounts the soft clip keeps it under 0.98, while a ramp
        # that starts there has barely begun and lets it through almost whole.
        result = self.run_host("""
            const input = [new Float32Array(4800), new Float32Array(4800)];
            input[0][1] = input[1][1] = 2;
            const full = { chazi: 100, shangtou: 100 };
            const state = await (async () => {
              const wam = await window.wamHost.instance(new AudioContext());
              await set(wam, full);
              return wam.audioNode.getState();
            })();
            const ways = {
              initialState: (context) => window.wamHost.instance(context, state),
              setState: async (context) => { const wam = await window.wamHost.instance(context); await wam.audioNode.setState(state); return wam; },
              setParameterValues: async (context) => { const wam = await window.wamHost.instance(context); await set(wam, full); return wam; },
              automationAtFrame1: async (context) => {
                const wam = await window.wamHost.instance(context);
                await schedule(wam, ...Object.entries(full).map(([id, value]) =>
                  ({ type: 'wam-automation', time: 1 / 48000, data: { id, value, normalized: false } })));
                return wam;
              },
            };
            const out = {};
            for (const [way, make] of Object.entries(ways)) {
              const channels = await window.wamHost.render(input, 48000, 2, async (context, source) => {
                source.connect((await make(context)).audioNode).connect(context.destination);
              });
              out[way] = channels[0][1];
            }
            return out;
        """)
        ramped = result.pop("automationAtFrame1")
        self.assertGreater(ramped, 1.9)
        for way, frame1 in result.items():
            self.assertLess(abs(frame1), 0.98, way)
        self.assertEqual(len(set(result.values())), 1, result)

    def test_a_state_saved_by_the_host_program_loads_and_saves_back_the_same_bytes(self):
        saved = self.fixtures / "desktop.state"
        self.assertEqual(host_program_state("--chazi", 35, "--shangtou", 80.5, "--save-own", saved),
                         {"chazi": "35.0", "shangtou": "80.5"})
        blob = saved.read_bytes()
        result = self.run_host("""
            const state = bytes(args[0]);
            const loaded = await window.wamHost.instance(new AudioContext());
            await loaded.audioNode.setState(state);
            const initial = await window.wamHost.instance(new AudioContext(), state.buffer);
            return { loaded: await values(loaded), initial: await values(initial),
                     saved: Array.from(await loaded.audioNode.getState()) };
        """, list(blob))
        self.assertEqual(result["loaded"], {"chazi": 35, "shangtou": 80.5, "bypass": 0})
        self.assertEqual(result["initial"], result["loaded"])
        self.assertEqual(bytes(result["saved"]), blob)

    def test_a_state_comes_back_through_json_and_structured_clone(self):
        # What a host that keeps its projects as JSON, or copies them, hands back of getState.
        result = self.run_host("""
            const saved = await window.wamHost.instance(new AudioContext());
            await set(saved, { chazi: 35, shangtou: 80.5 });
            const state = await saved.audioNode.getState();
            const forms = {
              json: JSON.parse(JSON.stringify(state)),
              jsonInAProject: JSON.parse(JSON.stringify({ plugins: [{ state }] })).plugins[0].state,
              arrayOfBytes: JSON.parse(JSON.stringify(Array.from(state))),
              structuredClone: structuredClone(state),
              arrayBuffer: structuredClone(state.slice().buffer),
            };
            const out = { jsonText: JSON.stringify(state).slice(0, 9) };
            for (const [name, form] of Object.entries(forms)) {
              const wam = await window.wamHost.instance(new AudioContext());
              await wam.audioNode.setState(form);
              out[name] = await values(wam);
            }
            out.jsonAsInitialState = await values(await window.wamHost.instance(new AudioContext(), forms.json));
            return out;
        """)
        self.assertEqual(result.pop("jsonText"), '{"0":86,"')  # "V" of "VC2!": the object JSON makes
        for name, settings in result.items():
            self.assertEqual(settings, {"chazi": 35, "shangtou": 80.5, "bypass": 0}, name)

    def test_a_state_saved_by_the_wam_loads_in_the_plugin(self):
        for chazi, shangtou in [(12.3, 45.6), (100, 0.1)]:
            with self.subTest(chazi=chazi, shangtou=shangtou):
                saved = self.run_host("""
                    const wam = await window.wamHost.instance(new AudioContext());
                    await set(wam, { chazi: args[0], shangtou: args[1] });
                    return Array.from(await wam.audioNode.getState());
                """, chazi, shangtou)
                state = self.fixtures / "web.state"
                state.write_bytes(bytes(saved))
                # The plug-in takes them, and saves the very bytes the WAM saved.
                resaved = self.fixtures / "resaved.state"
                self.assertEqual(host_program_state("--load-own", state, "--save-own", resaved),
                                 {"chazi": f"{chazi:.1f}", "shangtou": f"{shangtou:.1f}"})
                self.assertEqual(resaved.read_bytes(), bytes(saved))

    def test_states_the_plugin_ignores_change_nothing_and_throw_nothing(self):
        good = '<PARAMS><PARAM id="chazi" value="70"/><PARAM id="shangtou" value="80"/></PARAMS>'
        cases = {
            "empty": b"", "eight bytes": binary_xml("")[:8], "wrong magic": binary_xml(good, magic=b"VC1!"),
            "zero length": binary_xml(good, length=0), "negative length": binary_xml(good, length=-5),
            "not xml": binary_xml("this is not xml"), "another root": binary_xml(good.replace("PARAMS", "OTHER")),
            "truncated": binary_xml(good[:len(good) // 2]), "cut reference": binary_xml("<PARAMS a='&#x"),
        }
        whole = binary_xml(good)
        # The 7 of chazi's 70: spoilt so that a byte taken modulo 256, or truncated, would read 80 or 70.
        seven = whole.index(b'value="70"') + len('value="')
        result = self.run_host("""
            const wam = await window.wamHost.instance(new AudioContext());
            await set(wam, { chazi: 12.5, shangtou: 45.5 });
            const out = {};
            const [whole, seven] = [args[2], args[3]];
            const spoilt = (value) => Object.assign([...whole], { [seven]: value });
            const asObject = (list) => Object.fromEntries(list.map((value, i) => [i, value]));
            const withGap = asObject(whole);
            delete withGap[seven];
            const states = { ...Object.fromEntries(Object.entries(args[0]).map(([name, list]) => [name, bytes(list)])),
                             null: null, text: 'VC2!', object: { chazi: 70 }, array: [86, 67, 50, 33],
                             byteOver255: spoilt(256 + 56), fraction: spoilt(55.5), digitAsText: spoilt('56'),
                             hole: spoilt(undefined), objectWithGap: withGap, objectWithAnotherKey: { ...asObject(whole), more: 1 },
                             objectWithLength: { ...asObject(whole), length: whole.length }, onlyALength: { length: 1e9 },
                             hugeSparseArray: Object.assign([], { length: 2 ** 32 - 1 }), farIndex: { [2 ** 31]: 86 } };
            for (const [name, state] of Object.entries(states)) {
              await wam.audioNode.setState(state);
              out[name] = await values(wam);
            }
            // A root in another case is the plug-in's own: it restores; so does the unspoilt array.
            await wam.audioNode.setState(bytes(args[1]));
            out.lowerCase = await values(wam);
            await set(wam, { chazi: 12.5, shangtou: 45.5 });
            await wam.audioNode.setState(whole);
            out.wholeArray = await values(wam);
            return out;
        """, {name: list(blob) for name, blob in cases.items()}, list(binary_xml(good.replace("PARAMS", "params"))),
                               list(whole), seven)
        for name in ("lowerCase", "wholeArray"):
            self.assertEqual(result.pop(name), {"chazi": 70, "shangtou": 80, "bypass": 0}, name)
        for name, settings in result.items():
            self.assertEqual(settings, {"chazi": 12.5, "shangtou": 45.5, "bypass": 0}, name)

    def test_two_instances_are_independent_and_destroying_one_leaves_the_other_playing(self):
        result = self.run_host("""
            const input = signal(1);
            // Each instance on its own channel of the output; the first is destroyed at 0.5 s.
            const chain = (destroyAt) => async (context, source) => {
              const merger = new ChannelMergerNode(context, { numberOfInputs: 2 });
              const [first, second] = [await window.wamHost.instance(context), await window.wamHost.instance(context)];
              await set(first, { chazi: 60, shangtou: 70 });
              const [left, right] = [0, 1].map(() => new GainNode(context));
              const splitter = new ChannelSplitterNode(context, { numberOfOutputs: 2 });
              source.connect(splitter);
              splitter.connect(left, 0).connect(first.audioNode).connect(merger, 0, 0);
              splitter.connect(right, 1).connect(second.audioNode).connect(merger, 0, 1);
              merger.connect(context.destination);
              window.pair = { first, second };
              if (destroyAt !== null)
                context.suspend(destroyAt).then(() => {
                  first.audioNode.destroy();
                  context.resume();
                });
            };
            const kept = await window.wamHost.render(input, 48000, 2, chain(null));
            const states = await Promise.all([window.pair.first, window.pair.second].map((wam) => wam.audioNode.getState()));
            const destroyed = await window.wamHost.render(input, 48000, 2, chain(0.5));
            const { second } = window.pair;
            return {
              firstChanged: kept[0].some((s, i) => s !== input[0][i]),
              secondIsDry: kept[1].every((s, i) => s === input[1][i]),
              secondUnaffected: destroyed[1].every((s, i) => s === kept[1][i]),
              firstSilentAfter: destroyed[0].subarray(24000 + 128).every((s) => s === 0),
              firstBefore: destroyed[0].subarray(0, 24000).every((s, i) => s === kept[0][i]),
              secondAfter: await values(second),
              states: states.map((state) => new TextDecoder().decode(state.subarray(8))),
            };
        """)
        self.assertEqual({k: v for k, v in result.items() if k not in ("secondAfter", "states")},
                         {"firstChanged": True, "secondIsDry": True, "secondUnaffected": True,
                          "firstSilentAfter": True, "firstBefore": True})
        self.assertEqual(result["secondAfter"], {"chazi": 0, "shangtou": 0, "bypass": 0})
        first, second = result["states"]
        self.assertIn('<PARAM id="chazi" value="60.0"/><PARAM id="shangtou" value="70.0"/>', first)
        self.assertIn('<PARAM id="chazi" value="0.0"/><PARAM id="shangtou" value="0.0"/>', second)

    def test_the_gui_follows_the_host_and_sends_a_drag(self):
        # The face's pixels over the chazi knob, to see the knob painted at the host's value.
        knob_pixels = """
            const canvas = document.querySelector('tundravox-face').shadowRoot.querySelector('canvas');
            const scale = canvas.width / 780;
            return digest([new Float32Array(canvas.getContext('2d').getImageData(88 * scale, 154 * scale, 230 * scale, 230 * scale).data.buffer)]);
        """
        self.run_host("""
            const wam = await window.wamHost.instance(new AudioContext());
            const gui = await wam.createGui();
            document.getElementById('mount').append(gui);
            window.guiWam = wam;
        """)
        gui = self.browser.driver.find_element(By.TAG_NAME, "tundravox-face")
        chazi = gui.shadow_root.find_element(By.CSS_SELECTOR, "#knob-chazi")
        at_zero = self.run_host(knob_pixels)
        self.run_host("await set(window.guiWam, { chazi: 40 });")
        wait_for(lambda: chazi.get_attribute("aria-valuenow") == "40", what="the knob to follow the host")
        self.assertNotEqual(self.run_host(knob_pixels), at_zero)
        shangtou = gui.shadow_root.find_element(By.CSS_SELECTOR, "#knob-shangtou")
        ActionChains(self.browser.driver).click_and_hold(shangtou).move_by_offset(0, -22).move_by_offset(0, -22).release().perform()
        value = wait_for(lambda: self.run_host("return (await values(window.guiWam)).shangtou;") or None,
                         what="the drag to reach the parameter")
        self.assertAlmostEqual(value, float(shangtou.get_attribute("aria-valuenow")), places=4)
        self.assertGreater(value, 0)
        self.run_host("window.guiWam.destroyGui(document.querySelector('tundravox-face'));")
        self.assertEqual(self.browser.driver.find_elements(By.TAG_NAME, "tundravox-face"), [])

    # WAM 2 has no preset list of its own: the node lists the host program's presets, each with a
    # state that setState loads, the plug-in's part of the VST3 preset file of the same name.
    def test_the_node_lists_the_factory_presets_as_states_that_load_them(self):
        listed = json.loads(subprocess.run([str(TUNDRAVOX), "presets", "--json"], check=True, capture_output=True,
                                           text=True).stdout)
        components = [list(vst3_preset_component(ROOT / "build" / "presets" / preset["file"])) for preset in listed]
        result = self.run_host("""
            const wam = await window.wamHost.instance(new AudioContext());
            const presets = await wam.audioNode.getFactoryPresets();
            const loaded = [], fromFiles = [];
            for (const preset of presets) {
              await set(wam, { chazi: 1, shangtou: 1 });
              await wam.audioNode.setState(preset.state);
              loaded.push(await values(wam));
            }
            for (const component of args[0]) {
              await wam.audioNode.setState(bytes(component));
              fromFiles.push(await values(wam));
            }
            return { presets: presets.map((preset) => ({ ...preset, state: Array.from(preset.state) })), loaded, fromFiles };
        """, components)
        for preset, native, loaded, from_file, component in zip(result["presets"], listed, result["loaded"],
                                                               result["fromFiles"], components, strict=True):
            with self.subTest(preset=native["name"]):
                state = preset.pop("state")
                self.assertEqual(preset, {key: value for key, value in native.items() if key != "file"})
                expected = {"chazi": native["chazi"], "shangtou": native["shangtou"], "bypass": 0}
                self.assertEqual((loaded, from_file), (expected, expected))
                self.assertEqual(component[:len(state)], state)

    def test_the_gui_offers_the_presets_and_a_pick_sets_both_parameters(self):
        listed = json.loads(subprocess.run([str(TUNDRAVOX), "presets", "--json"], check=True, capture_output=True,
                                           text=True).stdout)
        self.run_host("""
            const wam = await window.wamHost.instance(new AudioContext());
            document.getElementById('mount').append(await wam.createGui());
            window.guiWam = wam;
        """)
        gui = self.browser.driver.find_element(By.TAG_NAME, "tundravox-face").shadow_root
        picker = Select(gui.find_element(By.CSS_SELECTOR, ".presets select"))
        def shown(preset):  # named as the page names them, in English after the host page's lang
            return f"{preset['number']:02d} {preset['en']}"

        self.assertEqual([option.text for option in picker.options[1:]], [shown(preset) for preset in listed])
        chosen = listed[6]
        picker.select_by_visible_text(shown(chosen))
        wait_for(lambda: self.run_host("return values(window.guiWam);") == {
            "chazi": chosen["chazi"], "shangtou": chosen["shangtou"], "bypass": 0}, what="the pick to reach the parameters")
        self.assertEqual(gui.find_element(By.CSS_SELECTOR, "#knob-chazi").get_attribute("aria-valuenow"),
                         f"{chosen['chazi']:g}")
        # The host's values move the knobs, and the picker shows the preset they come to.
        other = listed[2]
        self.run_host("await set(window.guiWam, args[0]);", {"chazi": other["chazi"], "shangtou": other["shangtou"]})
        wait_for(lambda: picker.first_selected_option.text == shown(other), what="the picker to follow the host")
        self.assertEqual(gui.find_element(By.CSS_SELECTOR, ".preset-line").text, other["enLine"])
        self.run_host("window.guiWam.destroyGui(document.querySelector('tundravox-face'));")


def vst3_preset_component(path):
    """The bytes of a VST3 preset file's component chunk, found through its chunk list."""
    data = path.read_bytes()
    list_offset = struct.unpack_from("<q", data, 40)[0]
    assert data[list_offset:list_offset + 4] == b"List", path
    count = struct.unpack_from("<i", data, list_offset + 4)[0]
    for entry in range(count):
        name, offset, size = struct.unpack_from("<4sqq", data, list_offset + 8 + 20 * entry)
        if name == b"Comp":
            return data[offset:offset + size]
    raise AssertionError(f"{path} has no component chunk")

"""The engine compiled for the browser against the native plug-in, in headless Chromium."""
import unittest

from browser import PAGE_HELPERS, BrowserTestCase, clicked_demo, read_float_wav, render_native, write_fixture

# Settings rendered natively and in the browser. The module carries glibc's float functions where
# the browser's libm rounds otherwise, so the two agree bit for bit.
SETTINGS = [(35, 80), (100, 100), (0, 100), (100, 0), (62.5, 17.5)]


class EngineInBrowser(BrowserTestCase):
    @classmethod
    def setUpClass(cls):
        work = cls.scratch_folder("tundra-web-engine-")
        # The native demo voice is the input of both sides, so only the engines are compared.
        render_native("--demo", work / "demo.wav", "--no-tail")
        rate, demo = read_float_wav(work / "demo.wav")
        cls.rate = rate
        write_fixture(work / "demo.f32", demo)
        write_fixture(work / "clicked.f32", clicked_demo(work / "clicked.wav", rate))
        for chazi, shangtou in SETTINGS:
            out = work / f"native-{chazi}-{shangtou}.wav"
            render_native(work / "clicked.wav", out, "--chazi", chazi, "--shangtou", shangtou, "--block", 128)
            write_fixture(work / f"native-{chazi}-{shangtou}.f32", read_float_wav(out)[1])
        cls.serve(work)
        cls.browser.open(cls.server.url)

    def run_page(self, body, *args):
        return self.browser.run(PAGE_HELPERS + body, *args)

    def test_settings_at_zero_give_the_input_back_bit_for_bit(self):
        result = self.run_page("""
            const input = await fixture('demo.f32', 2);
            const out = await window.tundravox.render(input, args[0], { chazi: 0, shangtou: 0 });
            const tail = out.map((ch) => ch.subarray(input[0].length));
            return { ...compare(input, out), tailPeak: Math.max(...tail.map((ch) => ch.reduce((m, s) => Math.max(m, Math.abs(s)), 0))) };
        """, self.rate)
        self.assertEqual(result["lengths"], [self.rate * 6, self.rate * 6 + round(1.5 * self.rate)])
        self.assertEqual(result["differing"], 0)
        self.assertEqual(result["tailPeak"], 0)

    # From the first sample: the input opens with a click, where a render that fades in is furthest off.
    def test_render_agrees_with_the_native_plugin(self):
        for chazi, shangtou in SETTINGS:
            with self.subTest(chazi=chazi, shangtou=shangtou):
                result = self.run_page("""
                    const input = await fixture('clicked.f32', 2);
                    const native = await fixture(`native-${args[1]}-${args[2]}.f32`, 2);
                    const out = await window.tundravox.render(input, args[0], { chazi: args[1], shangtou: args[2] });
                    const start = (channels) => channels.map((ch) => ch.subarray(0, args[0] / 20));
                    return { ...compare(native, out), start: compare(start(native), start(out)).maxDiff };
                """, self.rate, chazi, shangtou)
                self.assertEqual(result["lengths"][0], result["lengths"][1])
                self.assertGreater(result["lengths"][0], self.rate * 6)
                self.assertEqual((result["differing"], result["maxDiff"], result["start"]), (0, 0, 0))

    # A node made with the knobs' values starts at them, as the offline render does.
    def test_the_live_worklet_gives_what_render_gives(self):
        for chazi, shangtou in [(35, 80), (100, 0)]:
            with self.subTest(chazi=chazi, shangtou=shangtou):
                result = self.run_page("""
                    const { renderLive } = await import('./app/live.js');
                    const module = await WebAssembly.compileStreaming(fetch('engine/tundravox-engine.wasm'));
                    const input = await fixture('clicked.f32', 2);
                    const settings = { chazi: args[1], shangtou: args[2] };
                    const offline = await window.tundravox.render(input, args[0], settings);
                    const live = await renderLive(module, input, args[0], settings);
                    const dry = compare(input, live);
                    return { ...compare(offline, live), changed: dry.differing };
                """, self.rate, chazi, shangtou)
                self.assertEqual(result["lengths"][0], result["lengths"][1])
                self.assertEqual(result["differing"], 0)
                self.assertGreater(result["changed"], 0)

    def test_bypass_passes_the_input_after_one_block_of_crossfade(self):
        result = self.run_page("""
            const { renderLive } = await import('./app/live.js');
            const module = await WebAssembly.compileStreaming(fetch('engine/tundravox-engine.wasm'));
            const input = await fixture('demo.f32', 2);
            const live = await renderLive(module, input, args[0], { chazi: 100, shangtou: 100, bypass: 1 });
            const after = (channels) => channels.map((ch) => ch.subarray(128, input[0].length));
            return { ...compare(after(input), after(live)), first: compare(input.map((c) => c.subarray(0, 128)),
                                                                          live.map((c) => c.subarray(0, 128))) };
        """, self.rate)
        self.assertEqual(result["differing"], 0)
        self.assertGreater(result["first"]["differing"], 0)  # the crossfade from the effect

    def test_the_demo_voice_is_the_host_programs(self):
        result = self.run_page("""
            const native = await fixture('demo.f32', 2);
            return compare(native, await window.tundravox.demoVoice(args[0], 6));
        """, self.rate)
        print(f"\n  demo voice: largest difference to native {result['maxDiff']:.3g}", end="")
        self.assertEqual(result["lengths"][0], result["lengths"][1])
        self.assertLessEqual(result["maxDiff"], 1e-6)

    def test_the_demo_voice_refuses_a_length_or_rate_it_cannot_make(self):
        # 40000 s would have the module try to allocate 7.7 GB and stop; NaN made an empty voice.
        result = self.run_page("""
            const outcomes = [];
            for (const [rate, seconds] of [[48000, 40000], [48000, NaN], [48000, -1], [0, 6], [48000, "6"]])
              outcomes.push(await window.tundravox.demoVoice(rate, seconds).then(() => 'made', (e) => e.message));
            return outcomes;
        """)
        self.assertEqual([message.split(" ")[0] for message in result], ["seconds"] * 3 + ["sampleRate", "seconds"])

    def test_render_refuses_what_it_cannot_process(self):
        result = self.run_page("""
            const one = new Float32Array(16);
            const cases = [[[], 48000, {}], [[one, one, one], 48000, {}], [[one, new Float32Array(8)], 48000, {}],
                           [[Array.from(one)], 48000, {}], [[one], 0, {}], [[one], 48000, { chazi: 101 }],
                           [[one], 48000, { tail: -1 }]];
            const outcomes = [];
            for (const [channels, rate, options] of cases)
              outcomes.push(await window.tundravox.render(channels, rate, options).then(() => 'rendered', (e) => e.name));
            return outcomes;
        """)
        self.assertEqual(result, ["TypeError"] * 4 + ["RangeError"] * 3)


if __name__ == "__main__":
    unittest.main()

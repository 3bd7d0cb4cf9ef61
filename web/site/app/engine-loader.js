// Fetches and compiles the engine module once for the page, the worker and the worklet.
import { demoVoice, instantiateEngine } from "./engine-core.js";
import { Face } from "./face.js";
import { checkNumber, highestRate, lowestRate, Renderer } from "./renderer.js";
import { version } from "./version.js";

const engineUrl = new URL("../engine/tundravox-engine.wasm", import.meta.url);

export async function loadEngine() {
  const response = await fetch(engineUrl);
  if (!response.ok) throw new Error(`cannot load ${engineUrl.pathname} (HTTP ${response.status})`);
  const module = await WebAssembly.compile(await response.arrayBuffer());
  const exports = instantiateEngine(module);
  const renderer = new Renderer(module);
  let frozen = null;
  return {
    module,
    exports,
    renderer,
    // One frozen frame of the face as `tundravox shot` takes it, as ImageData.
    paint({ chazi = 0, shangtou = 0, level = 0, phase = 0, scale = 1 }) {
      if (frozen === null) frozen = new Face(exports, scale);
      frozen.setScale(scale);
      frozen.freeze(chazi, shangtou, level, phase);
      frozen.paint();
      return new ImageData(frozen.pixels().slice(), frozen.width, frozen.height);
    },
    // The demo voice as stereo channels, the signal the host program renders with --demo.
    demoVoice(sampleRate, seconds = 6) {
      const mono = demoVoice(exports, sampleRate, seconds);
      return [mono, mono.slice()];
    },
  };
}

// window.tundravox: for tests and for batches in the browser.
export function publishApi(enginePromise) {
  const api = {
    version,
    ready: enginePromise.then(() => api),
    render(channels, sampleRate, options = {}) {
      return enginePromise.then((engine) => engine.renderer.render(channels, sampleRate, options));
    },
    // At most a minute: the voice is made whole in the module's memory.
    demoVoice(sampleRate, seconds = 6) {
      return enginePromise.then((engine) =>
        engine.demoVoice(checkNumber("sampleRate", sampleRate, lowestRate, highestRate), checkNumber("seconds", seconds, 0, 60)),
      );
    },
    // The face frozen at knob values (0..100), a level (0..1) and a spinner phase in degrees, at a
    // pixel scale of 1 to 4: ImageData equal to the picture `tundravox shot` takes of the plug-in.
    paint(options = {}) {
      return enginePromise.then((engine) => {
        const frame = {};
        for (const [name, low, high] of [["chazi", 0, 100], ["shangtou", 0, 100], ["level", 0, 1], ["phase", -1e6, 1e6], ["scale", 1, 4]])
          frame[name] = checkNumber(name, options[name] ?? (name === "scale" ? 1 : 0), low, high);
        return engine.paint(frame);
      });
    },
  };
  window.tundravox = api;
  return api;
}

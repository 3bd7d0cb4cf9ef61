// Fetches and compiles the engine module once for the page, the worker and the worklet.
import { demoVoice, instantiateEngine } from "./engine-core.js";
import { Renderer } from "./renderer.js";
import { version } from "./version.js";

const engineUrl = new URL("../engine/tundravox-engine.wasm", import.meta.url);

export async function loadEngine() {
  const response = await fetch(engineUrl);
  if (!response.ok) throw new Error(`cannot load ${engineUrl.pathname} (HTTP ${response.status})`);
  const bytes = await response.arrayBuffer();
  const module = await WebAssembly.compile(bytes);
  const exports = instantiateEngine(module);
  const renderer = new Renderer(module);
  return {
    bytes,
    module,
    renderer,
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
    demoVoice(sampleRate, seconds = 6) {
      return enginePromise.then((engine) => engine.demoVoice(sampleRate, seconds));
    },
  };
  window.tundravox = api;
  return api;
}

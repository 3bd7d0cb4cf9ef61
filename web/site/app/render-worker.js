// Offline rendering off the page's thread, so a long render never freezes the page.
import { instantiateEngine, renderChannels } from "./engine-core.js";

let engine = null;

self.onmessage = ({ data }) => {
  const { id, module, channels, sampleRate, settings } = data;
  try {
    if (engine === null) engine = instantiateEngine(module);
    let reported = -1;
    const out = renderChannels(engine, channels, sampleRate, settings, (fraction) => {
      if (fraction - reported >= 0.01 || fraction === 1) {
        reported = fraction;
        self.postMessage({ id, progress: fraction });
      }
    });
    self.postMessage({ id, result: out }, out.map((channel) => channel.buffer));
  } catch (error) {
    self.postMessage({ id, error: String(error && error.message ? error.message : error) });
  }
};

// Offline rendering off the page's thread, so a long file never freezes the page: channels, or a
// whole WAV file when bits are asked for.
import { fileDither, instantiateEngine, renderChannels } from "./engine-core.js";
import { encodeWav } from "./wav.js";

let engine = null;

function wavOf(channels, sampleRate, bits) {
  if (bits === "32f") return encodeWav(channels, sampleRate, bits);
  const dither = fileDither(engine, bits);
  try {
    return encodeWav(channels, sampleRate, bits, dither.quantise);
  } finally {
    dither.destroy();
  }
}

self.onmessage = ({ data }) => {
  const { id, module, channels, sampleRate, settings, bits } = data;
  try {
    if (engine === null) engine = instantiateEngine(module);
    let reported = -1;
    const out = renderChannels(engine, channels, sampleRate, settings, (fraction) => {
      if (fraction - reported >= 0.01 || fraction === 1) {
        reported = fraction;
        self.postMessage({ id, progress: fraction });
      }
    });
    if (bits === undefined) {
      self.postMessage({ id, result: out }, out.map((channel) => channel.buffer));
    } else {
      const wav = wavOf(out, sampleRate, bits);
      self.postMessage({ id, result: wav }, [wav]);
    }
  } catch (error) {
    self.postMessage({ id, error: String(error && error.message ? error.message : error) });
  }
};

// One export off the page's thread: the source read a piece at a time (a WAV file through
// synchronous reads, or decoded channels), rendered through the engine and written as WAV data
// into a Blob, which the browser keeps out of the page's memory. The page ends the worker to cancel.
import { instantiateEngine, OfflineRun } from "./engine-core.js";
import { decodeFrames, framesFitting } from "./wav-reader.js";
import { WavDataEncoder, wavHeader } from "./wav.js";

// A multiple of the engine's 128-frame block, so that pieces keep the blocks of one whole run.
const framesPerPiece = 1 << 16;
// Written bytes are handed to the Blob in parts of about this size.
const bytesPerPart = 1 << 24;

function inputOf(source, channelCount) {
  if (source.wav !== undefined) {
    const { file, facts } = source.wav;
    const reader = new FileReaderSync();
    const most = framesFitting(facts);
    return (first, n, into) => {
      for (let done = 0; done < n; done += most) {
        const count = Math.min(most, n - done);
        const start = facts.dataStart + (first + done) * facts.frameBytes;
        const bytes = reader.readAsArrayBuffer(file.slice(start, start + count * facts.frameBytes));
        if (bytes.byteLength !== count * facts.frameBytes) throw new Error(`${file.name} could not be read`);
        decodeFrames(new DataView(bytes), facts, count, channelCount, into.map((channel) => channel.subarray(done)));
      }
    };
  }
  return (first, n, into) => source.channels.forEach((channel, ch) => into[ch].set(channel.subarray(first, first + n)));
}

self.onmessage = ({ data }) => {
  const { module, source, sampleRate, channelCount, inputFrames, settings, bits } = data;
  let run = null;
  let encoder = null;
  try {
    const exports = instantiateEngine(module);
    const frames = inputFrames + Math.round(settings.tail * sampleRate);
    const read = inputOf(source, channelCount);
    const piece = Array.from({ length: channelCount }, () => new Float32Array(framesPerPiece));
    run = new OfflineRun(exports, sampleRate, settings);
    encoder = new WavDataEncoder(exports, channelCount, bits, framesPerPiece);
    let blob = new Blob([wavHeader(channelCount, sampleRate, bits, frames)]);
    let parts = [];
    let partBytes = 0;
    for (let first = 0; first < frames; first += framesPerPiece) {
      self.postMessage({ progress: first / frames });
      const n = Math.min(framesPerPiece, frames - first);
      const fromInput = Math.max(0, Math.min(n, inputFrames - first));
      if (fromInput > 0) read(first, fromInput, piece);
      for (const channel of piece) channel.fill(0, fromInput, n);
      run.process(piece, n);
      const bytes = encoder.encode(piece, n);
      parts.push(bytes);
      partBytes += bytes.length;
      if (partBytes >= bytesPerPart) {
        blob = new Blob([blob, ...parts]);
        parts = [];
        partBytes = 0;
      }
    }
    self.postMessage({ progress: 1, wav: new Blob([blob, ...parts, encoder.end()], { type: "audio/wav" }) });
  } catch (error) {
    self.postMessage({ error: String(error && error.message ? error.message : error) });
  } finally {
    if (encoder !== null) encoder.destroy();
    if (run !== null) run.destroy();
  }
};

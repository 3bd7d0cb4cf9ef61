// Exports a source as the host program renders it: at the source's own rate and channel count,
// in a worker of its own, which Cancel ends at once, so nothing of the export is left behind.
import { renderSettings } from "./renderer.js";
import { formats } from "./wav.js";

const workerUrl = new URL("./export-worker.js", import.meta.url);

export class ExportJob {
  // source: { sampleRate, channels, frames, export: { wav: { file, facts } } or { channels } }.
  // done resolves to the WAV file as a Blob, or to null when cancelled.
  constructor(module, source, settings, bits, onProgress = () => {}) {
    if (!formats.includes(bits)) throw new RangeError("bits must be 32f, 24 or 16");
    const checked = renderSettings(settings);
    this.worker = new Worker(workerUrl, { type: "module" });
    this.done = new Promise((resolve, reject) => {
      this.settle = (outcome) => {
        this.worker.terminate();
        this.settle = () => {};
        outcome(resolve, reject);
      };
    });
    this.worker.onmessage = ({ data }) => {
      if (data.error !== undefined) this.settle((_, reject) => reject(new Error(data.error)));
      else if (data.wav !== undefined) this.settle((resolve) => resolve(data.wav));
      else onProgress(data.progress);
    };
    this.worker.onerror = (event) =>
      this.settle((_, reject) => reject(new Error(event.message || "the export worker failed")));
    this.worker.postMessage({
      module,
      source: source.export,
      sampleRate: source.sampleRate,
      channelCount: source.channels,
      inputFrames: source.frames,
      settings: checked,
      bits,
    });
  }

  cancel() {
    this.settle((resolve) => resolve(null));
  }
}

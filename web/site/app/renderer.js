// The script interface, window.tundravox: render whole channels through the engine in a worker.

// The sample rates the plug-in is tested at, for renders and opened files alike.
export const lowestRate = 8000;
export const highestRate = 384000;

let nextId = 1;

function checkChannels(channels) {
  if (!Array.isArray(channels) || channels.length < 1 || channels.length > 2)
    throw new TypeError("render takes an array of one or two Float32Array channels");
  for (const channel of channels) {
    if (!(channel instanceof Float32Array)) throw new TypeError("every channel must be a Float32Array");
    if (channel.length !== channels[0].length) throw new TypeError("the channels must have the same length");
  }
}

// A number the script interface takes, or a RangeError that names it.
export function checkNumber(name, value, low, high) {
  if (typeof value !== "number" || !Number.isFinite(value) || value < low || value > high)
    throw new RangeError(`${name} must be a number from ${low} to ${high}`);
  return value;
}

// A render's knobs (raw values, 0..100) and tail in seconds, checked, with their defaults.
export function renderSettings(options) {
  return {
    chazi: checkNumber("chazi", options.chazi ?? 0, 0, 100),
    shangtou: checkNumber("shangtou", options.shangtou ?? 0, 0, 100),
    tail: checkNumber("tail", options.tail ?? 1.5, 0, 3600),
  };
}

export class Renderer {
  constructor(module) {
    this.module = module;
    this.worker = new Worker(new URL("./render-worker.js", import.meta.url), { type: "module" });
    this.pending = new Map();
    this.worker.onmessage = ({ data }) => {
      const job = this.pending.get(data.id);
      if (job === undefined) return;
      if (data.progress !== undefined) {
        job.onProgress(data.progress);
      } else {
        this.pending.delete(data.id);
        if (data.error !== undefined) job.reject(new Error(data.error));
        else job.resolve(data.result);
      }
    };
    this.worker.onerror = (event) => {
      for (const job of this.pending.values()) job.reject(new Error(event.message || "the render worker failed"));
      this.pending.clear();
    };
  }

  // Resolves to the processed channels: the input's length plus the tail, from a fresh engine.
  render(channels, sampleRate, options = {}, onProgress = () => {}) {
    return new Promise((resolve, reject) => {
      checkChannels(channels);
      const settings = renderSettings(options);
      checkNumber("sampleRate", sampleRate, lowestRate, highestRate);
      const id = nextId++;
      this.pending.set(id, { resolve, reject, onProgress });
      const copies = channels.map((channel) => channel.slice());
      this.worker.postMessage(
        { id, module: this.module, channels: copies, sampleRate, settings },
        copies.map((channel) => channel.buffer),
      );
    });
  }
}

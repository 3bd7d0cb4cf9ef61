// The engine module wrapped for JavaScript; shared by the page, the render worker and the audio
// worklet, so the live path and the offline renderer run the same code.

export const blockLength = 128;

// Instantiates the compiled module synchronously (also inside an AudioWorkletGlobalScope, which
// has no fetch): a plain module that asks its host only for the time, an empty environment and
// no files.
export function instantiateEngine(module) {
  let memory = null;
  const view = () => new DataView(memory.buffer);
  const noFile = () => 8; // EBADF: the module has no files
  const imports = {
    env: { emscripten_notify_memory_growth: () => {} },
    wasi_snapshot_preview1: {
      proc_exit: (code) => {
        throw new Error(`the engine stopped with code ${code}`);
      },
      clock_time_get: (clock, precision, time) => {
        view().setBigUint64(time, BigInt(Date.now()) * 1000000n, true);
        return 0;
      },
      environ_sizes_get: (count, size) => {
        view().setUint32(count, 0, true);
        view().setUint32(size, 0, true);
        return 0;
      },
      environ_get: () => 0,
      fd_close: noFile,
      fd_read: noFile,
      fd_seek: noFile,
      fd_write: noFile,
    },
  };
  const { exports } = new WebAssembly.Instance(module, imports);
  memory = exports.memory;
  exports._initialize();
  return exports;
}

// One engine instance: prepare once, then process blocks of up to 128 frames in place; the input
// peak of the blocks since it was last taken, in dBFS, as the plug-in's processor measures it.
export class Engine {
  constructor(exports) {
    this.exports = exports;
    this.handle = exports.tundraCreate();
    this.views = null;
  }

  prepare(sampleRate, chazi, shangtou) {
    this.exports.tundraPrepare(this.handle, sampleRate, chazi, shangtou);
    this.views = null; // preparing may grow the memory
  }

  // The two blocks in the module's memory, refreshed only when the memory has grown.
  channelViews() {
    const buffer = this.exports.memory.buffer;
    if (this.views === null || this.views[0].buffer !== buffer) {
      this.views = [0, 1].map(
        (ch) => new Float32Array(buffer, this.exports.tundraChannel(this.handle, ch), blockLength),
      );
    }
    return this.views;
  }

  // left and right are Float32Arrays of the same length, at most 128; right is null for mono.
  process(left, right, chazi, shangtou) {
    const [l, r] = this.channelViews();
    const n = left.length;
    l.set(left);
    if (right !== null) r.set(right);
    this.exports.tundraProcess(this.handle, right !== null ? 2 : 1, n, chazi, shangtou);
    left.set(n === blockLength ? l : l.subarray(0, n));
    if (right !== null) right.set(n === blockLength ? r : r.subarray(0, n));
  }

  takeInputPeakDb() {
    return this.exports.tundraTakeInputPeakDb(this.handle);
  }

  // Processes the first count frames of its own two blocks (channelViews) in place, without copies.
  processInPlace(numChannels, count, chazi, shangtou) {
    this.exports.tundraProcess(this.handle, numChannels, count, chazi, shangtou);
  }

  destroy() {
    this.exports.tundraDestroy(this.handle);
    this.handle = 0;
  }
}

// What a module function makes in memory it allocates, its length written through the pointer
// it is given (make(lengthPointer)), copied out as an ArrayType and freed in the module; what
// names it when the module had no memory for it.
export function takeFromModule(exports, ArrayType, what, make) {
  const lengthPointer = exports.malloc(4);
  const data = make(lengthPointer);
  const length = new Int32Array(exports.memory.buffer, lengthPointer, 1)[0];
  exports.free(lengthPointer);
  if (data === 0) throw new Error(`no memory for ${what}`);
  const copy = new ArrayType(exports.memory.buffer, data, length).slice();
  exports.free(data);
  return copy;
}

// The host program's demo voice: mono, `seconds` long at the rate.
export function demoVoice(exports, sampleRate, seconds) {
  return takeFromModule(exports, Float32Array, "the demo voice", (lengthPointer) =>
    exports.tundraDemoVoice(sampleRate, seconds, lengthPointer),
  );
}

// One offline run of a freshly prepared engine through consecutive pieces of a signal, in
// 128-frame blocks counted from the signal's start, as the host program renders with --block 128.
// The engine is prepared at the settings, as a DAW prepares the plug-in after restoring its
// session, so the first sample is already at them and nothing ramps in.
export class OfflineRun {
  constructor(exports, sampleRate, { chazi, shangtou }) {
    this.engine = new Engine(exports);
    this.chazi = chazi;
    this.shangtou = shangtou;
    this.engine.prepare(sampleRate, chazi, shangtou);
  }

  // The first n frames of one or two channels, in place; n is a multiple of 128 but at the end.
  process(channels, n) {
    const [left, right = null] = channels;
    for (let start = 0; start < n; start += blockLength) {
      const end = Math.min(start + blockLength, n);
      this.engine.process(left.subarray(start, end), right === null ? null : right.subarray(start, end), this.chazi, this.shangtou);
    }
  }

  destroy() {
    this.engine.destroy();
  }
}

// Processes whole channels offline, with the tail's silence after the input; calls
// onProgress(fraction) now and then.
export function renderChannels(exports, channels, sampleRate, settings, onProgress = () => {}) {
  const length = channels[0].length + Math.round(Math.max(0, settings.tail) * sampleRate);
  const out = channels.map((channel) => {
    const padded = new Float32Array(length);
    padded.set(channel);
    return padded;
  });
  const run = new OfflineRun(exports, sampleRate, settings);
  try {
    const step = blockLength * 1024;
    for (let start = 0; start < length; start += step) {
      onProgress(start / length);
      run.process(out.map((channel) => channel.subarray(start, start + step)), Math.min(step, length - start));
    }
  } finally {
    run.destroy();
  }
  onProgress(1);
  return out;
}

// The host program's TPDF dither of one file: quantise(samples, bytesPerSample) takes the file's
// interleaved samples in order and gives their little-endian integers.
export function fileDither(exports, bits) {
  const dither = exports.tundraDitherCreate(Number(bits));
  let capacity = 0;
  let input = 0;
  let output = 0;
  return {
    quantise(samples, bytesPerSample) {
      if (samples.length > capacity) {
        exports.free(input);
        exports.free(output);
        capacity = samples.length;
        input = exports.malloc(capacity * 4);
        output = exports.malloc(capacity * 4);
        if (input === 0 || output === 0) throw new Error("no memory for the dither");
      }
      new Float32Array(exports.memory.buffer, input, samples.length).set(samples);
      exports.tundraDitherQuantise(dither, input, samples.length, bytesPerSample, output);
      return new Uint8Array(exports.memory.buffer, output, samples.length * bytesPerSample).slice();
    },
    destroy() {
      exports.free(input);
      exports.free(output);
      exports.tundraDitherDestroy(dither);
    },
  };
}

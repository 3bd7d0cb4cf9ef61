// WAV files read by the page itself, a piece at a time from the File: the browser's decoder
// would resample them to the device's rate and scales 16-bit samples unevenly (positive ones by
// 1/32767). Samples come out as the host program reads them: integers divided by 2^(bits-1)
// (8-bit ones unsigned around 128), floats as they are.

const extensible = 0xfffe;
const pcm = 1;
const ieeeFloat = 3;

const text = (view, offset) => String.fromCharCode(...new Uint8Array(view.buffer, view.byteOffset + offset, 4));

// The most bytes of samples one read takes: a header cannot size a read, so a file of many
// channels is read in fewer frames at a time, as the host program reads it.
const bytesPerRead = 1 << 22;

// How many frames of this file one read may take.
export function framesFitting(facts) {
  return Math.max(1, Math.floor(bytesPerRead / facts.frameBytes));
}

async function bytesAt(file, offset, count) {
  return new DataView(await file.slice(offset, offset + count).arrayBuffer());
}

// A file's header bytes through a window of 64 KB, so that a walk over many small chunks costs
// one read of the file per window and not one per chunk.
class HeaderBytes {
  constructor(file) {
    this.file = file;
    this.start = 0;
    this.view = new DataView(new ArrayBuffer(0));
  }

  async at(offset, count) {
    if (offset < this.start || offset + count > this.start + this.view.byteLength) {
      this.start = offset;
      this.view = await bytesAt(this.file, offset, Math.max(count, 65536));
    }
    const from = offset - this.start;
    return new DataView(this.view.buffer, from, Math.min(count, this.view.byteLength - from));
  }
}

// The facts of a WAV file from its chunks, or null when it is no WAV this reader takes (the
// browser's decoder then gets a go at it). frames: what the data holds; promisedFrames: what the
// header says it holds, more when the file is cut short, as the host program counts them.
export async function readWavFacts(file) {
  const bytes = new HeaderBytes(file);
  const start = await bytes.at(0, 12);
  if (start.byteLength < 12 || text(start, 0) !== "RIFF" || text(start, 8) !== "WAVE") return null;
  let format = null;
  for (let offset = 12; offset + 8 <= file.size; ) {
    const header = await bytes.at(offset, 8);
    const name = text(header, 0);
    const size = header.getUint32(4, true);
    if (name === "fmt ") {
      format = readFormat(await bytes.at(offset + 8, Math.min(size, 40)));
      if (format === null) return null;
    } else if (name === "data") {
      if (format === null) return null;
      const dataStart = offset + 8;
      const frameBytes = format.channels * format.bytesPerSample;
      const promisedFrames = Math.floor(size / frameBytes);
      const presentFrames = dataStart > file.size ? 0 : Math.floor((file.size - dataStart) / frameBytes);
      return { ...format, dataStart, frameBytes, promisedFrames, frames: Math.min(promisedFrames, presentFrames) };
    }
    offset += 8 + size + (size & 1);
  }
  return null;
}

function readFormat(view) {
  if (view.byteLength < 16) return null;
  let code = view.getUint16(0, true);
  const channels = view.getUint16(2, true);
  const sampleRate = view.getUint32(4, true);
  const bits = view.getUint16(14, true);
  if (code === extensible && view.byteLength >= 26) code = view.getUint16(24, true);
  const bytesPerSample = Math.ceil(bits / 8);
  const integer = code === pcm && [1, 2, 3, 4].includes(bytesPerSample);
  const float = code === ieeeFloat && (bits === 32 || bits === 64);
  if (channels === 0 || (!integer && !float)) return null;
  return { channels, sampleRate, bits, bytesPerSample, float };
}

// The samples of one little-endian frame's channel at a byte offset, as a float.
function sampleReader(facts) {
  const { float, bytesPerSample } = facts;
  if (float) return bytesPerSample === 4 ? (v, at) => v.getFloat32(at, true) : (v, at) => Math.fround(v.getFloat64(at, true));
  switch (bytesPerSample) {
    case 1:
      return (v, at) => (v.getUint8(at) - 128) / 128;
    case 2:
      return (v, at) => v.getInt16(at, true) / 32768;
    case 3:
      return (v, at) => ((v.getInt8(at + 2) << 16) | (v.getUint8(at + 1) << 8) | v.getUint8(at)) / 8388608;
    default:
      return (v, at) => Math.fround(v.getInt32(at, true)) / 2147483648;
  }
}

// Reads frames [first, first + count) of the first `channels` channels into Float32Arrays
// (into `into` when given, at frame 0), never past the frames the data holds.
export async function readWavFrames(file, facts, first, count, channels, into = null) {
  const n = Math.max(0, Math.min(count, facts.frames - first));
  const view = await bytesAt(file, facts.dataStart + first * facts.frameBytes, n * facts.frameBytes);
  return decodeFrames(view, facts, n, channels, into);
}

// The same from bytes already read, for a worker's synchronous reads.
export function decodeFrames(view, facts, n, channels, into = null) {
  const sample = sampleReader(facts);
  const out = into ?? Array.from({ length: channels }, () => new Float32Array(n));
  for (let ch = 0; ch < channels; ++ch) {
    const channel = out[ch];
    for (let i = 0, at = ch * facts.bytesPerSample; i < n; ++i, at += facts.frameBytes) channel[i] = sample(view, at);
  }
  return out;
}

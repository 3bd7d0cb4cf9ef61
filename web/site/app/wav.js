// WAV files of rendered channels, written a piece at a time: 32-bit float, or 24 and 16-bit
// integer, laid out as the host program writes them, with its TPDF dither (the module's).
import { fileDither } from "./engine-core.js";

export const formats = ["32f", "24", "16"];

// The bytes of a file of `frames` frames: the header, the data, and a pad byte after odd data.
function wavLength(channelCount, bits, frames) {
  const dataBytes = frames * channelCount * bytesPerSampleOf(bits);
  return headerLength(bits) + dataBytes + (dataBytes % 2);
}

const bytesPerSampleOf = (bits) => (bits === "32f" ? 4 : Number(bits) / 8);
// Float files carry a fact chunk; integer ones are WAVE_FORMAT_EXTENSIBLE after a JUNK chunk
// and before a fact chunk, as libsndfile writes them.
const headerLength = (bits) => (bits === "32f" ? 58 : 112);

export function wavHeader(channelCount, sampleRate, bits, frames) {
  const float = bits === "32f";
  const bytesPerSample = bytesPerSampleOf(bits);
  const dataBytes = frames * channelCount * bytesPerSample;
  const riffSize = wavLength(channelCount, bits, frames) - 8;
  // The sizes are 32-bit fields: a longer file would say a wrong length.
  if (riffSize > 0xffffffff)
    throw new RangeError("the export would be larger than the 4 GB a WAV file can hold");
  const header = new Uint8Array(headerLength(bits));
  const view = new DataView(header.buffer);
  const text = (offset, s) => [...s].forEach((c, i) => view.setUint8(offset + i, c.charCodeAt(0)));

  text(0, "RIFF");
  view.setUint32(4, riffSize, true);
  text(8, "WAVE");
  let offset = 12;
  if (!float) {
    text(12, "JUNK");
    view.setUint32(16, 24, true);
    offset = 44;
  }
  text(offset, "fmt ");
  view.setUint32(offset + 4, float ? 18 : 40, true);
  view.setUint16(offset + 8, float ? 3 : 0xfffe, true);
  view.setUint16(offset + 10, channelCount, true);
  view.setUint32(offset + 12, sampleRate, true);
  view.setUint32(offset + 16, sampleRate * channelCount * bytesPerSample, true);
  view.setUint16(offset + 20, channelCount * bytesPerSample, true);
  view.setUint16(offset + 22, bytesPerSample * 8, true);
  if (float) {
    view.setUint16(offset + 24, 0, true);
    offset += 26;
  } else {
    view.setUint16(offset + 24, 22, true);
    view.setUint16(offset + 26, bytesPerSample * 8, true);
    view.setUint32(offset + 28, channelCount === 1 ? 0x4 : channelCount === 2 ? 0x3 : 0, true);
    // KSDATAFORMAT_SUBTYPE_PCM
    header.set([0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71], offset + 32);
    offset += 48;
  }
  text(offset, "fact");
  view.setUint32(offset + 4, 4, true);
  view.setUint32(offset + 8, frames, true);
  text(offset + 12, "data");
  view.setUint32(offset + 16, dataBytes, true);
  return header;
}

// The data of one file, frames in file order: encode(channels, n) gives the bytes of the first
// n frames, so that one dither runs through the whole file; end() the pad byte after odd data.
export class WavDataEncoder {
  constructor(exports, channelCount, bits, framesPerCall) {
    this.channelCount = channelCount;
    this.bytesPerSample = bytesPerSampleOf(bits);
    this.interleaved = new Float32Array(framesPerCall * channelCount);
    this.dither = bits === "32f" ? null : fileDither(exports, bits);
    this.written = 0;
  }

  encode(channels, n) {
    const { channelCount, interleaved } = this;
    for (let ch = 0; ch < channelCount; ++ch) {
      const channel = channels[ch];
      for (let i = 0, j = ch; i < n; ++i, j += channelCount) interleaved[j] = channel[i];
    }
    const samples = interleaved.subarray(0, n * channelCount);
    this.written += samples.length * this.bytesPerSample;
    // Every browser runs little-endian, as the file is.
    if (this.dither === null) return new Uint8Array(samples.slice().buffer);
    return this.dither.quantise(samples, this.bytesPerSample);
  }

  end() {
    return new Uint8Array(this.written % 2);
  }

  destroy() {
    if (this.dither !== null) this.dither.destroy();
  }
}

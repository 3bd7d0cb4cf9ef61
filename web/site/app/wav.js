// WAV files of rendered channels: 32-bit float, or 24 and 16-bit integer, laid out as the host
// program writes them, with its TPDF dither (the module's, handed in as quantise).

const framesPerChunk = 16384;

// quantise(samples, bytesPerSample): the interleaved Float32Array samples as little-endian
// integers, dithered, in a Uint8Array; called in file order, so one dither runs through the file.
export function encodeWav(channels, sampleRate, bits, quantise) {
  const float = bits === "32f";
  const bytesPerSample = float ? 4 : Number(bits) / 8;
  const frames = channels[0].length;
  const channelCount = channels.length;
  const dataBytes = frames * channelCount * bytesPerSample;
  // Float files carry a fact chunk; integer ones are WAVE_FORMAT_EXTENSIBLE after a JUNK chunk
  // and before a fact chunk, as libsndfile writes them.
  const header = float ? 58 : 112;
  const buffer = new ArrayBuffer(header + dataBytes + (dataBytes % 2));
  const view = new DataView(buffer);
  const text = (offset, s) => [...s].forEach((c, i) => view.setUint8(offset + i, c.charCodeAt(0)));

  text(0, "RIFF");
  view.setUint32(4, buffer.byteLength - 8, true);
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
    [0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x10, 0x00, 0x80, 0x00, 0x00, 0xaa, 0x00, 0x38, 0x9b, 0x71].forEach(
      (byte, i) => view.setUint8(offset + 32 + i, byte),
    );
    offset += 48;
  }
  text(offset, "fact");
  view.setUint32(offset + 4, 4, true);
  view.setUint32(offset + 8, frames, true);
  text(offset + 12, "data");
  view.setUint32(offset + 16, dataBytes, true);
  offset += 20;

  if (float) {
    for (let i = 0; i < frames; ++i)
      for (let ch = 0; ch < channelCount; ++ch, offset += 4) view.setFloat32(offset, channels[ch][i], true);
    return buffer;
  }
  const bytes = new Uint8Array(buffer);
  const interleaved = new Float32Array(framesPerChunk * channelCount);
  for (let start = 0; start < frames; start += framesPerChunk) {
    const n = Math.min(framesPerChunk, frames - start);
    for (let i = 0; i < n; ++i)
      for (let ch = 0; ch < channelCount; ++ch) interleaved[i * channelCount + ch] = channels[ch][start + i];
    const quantised = quantise(interleaved.subarray(0, n * channelCount), bytesPerSample);
    bytes.set(quantised, offset);
    offset += quantised.length;
  }
  return buffer;
}

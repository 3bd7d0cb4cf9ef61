// WAV files of rendered channels: 32-bit float, or 24 and 16-bit integer with TPDF dither.

// A small seeded generator, so a dithered export is the same file every time.
function uniformSource(seed) {
  let state = seed >>> 0;
  return () => {
    state = (Math.imul(state, 1664525) + 1013904223) >>> 0;
    return state / 4294967296;
  };
}

export function encodeWav(channels, sampleRate, bits) {
  const float = bits === "32f";
  const bytesPerSample = float ? 4 : Number(bits) / 8;
  const frames = channels[0].length;
  const channelCount = channels.length;
  const dataBytes = frames * channelCount * bytesPerSample;
  const header = float ? 58 : 44; // float files carry a fact chunk
  const buffer = new ArrayBuffer(header + dataBytes + (dataBytes % 2));
  const view = new DataView(buffer);
  const text = (offset, s) => [...s].forEach((c, i) => view.setUint8(offset + i, c.charCodeAt(0)));

  text(0, "RIFF");
  view.setUint32(4, buffer.byteLength - 8, true);
  text(8, "WAVE");
  text(12, "fmt ");
  view.setUint32(16, float ? 18 : 16, true);
  view.setUint16(20, float ? 3 : 1, true);
  view.setUint16(22, channelCount, true);
  view.setUint32(24, sampleRate, true);
  view.setUint32(28, sampleRate * channelCount * bytesPerSample, true);
  view.setUint16(32, channelCount * bytesPerSample, true);
  view.setUint16(34, bytesPerSample * 8, true);
  let offset = 36;
  if (float) {
    view.setUint16(36, 0, true);
    text(38, "fact");
    view.setUint32(42, 4, true);
    view.setUint32(46, frames, true);
    offset = 50;
  }
  text(offset, "data");
  view.setUint32(offset + 4, dataBytes, true);
  offset += 8;

  if (float) {
    for (let i = 0; i < frames; ++i)
      for (let ch = 0; ch < channelCount; ++ch, offset += 4) view.setFloat32(offset, channels[ch][i], true);
    return buffer;
  }
  const scale = 2 ** (Number(bits) - 1);
  const random = uniformSource(0x2545f491);
  for (let i = 0; i < frames; ++i) {
    for (let ch = 0; ch < channelCount; ++ch, offset += bytesPerSample) {
      const dithered = channels[ch][i] * scale + (random() - random());
      const value = Math.min(scale - 1, Math.max(-scale, Math.round(dithered)));
      if (bytesPerSample === 2) {
        view.setInt16(offset, value, true);
      } else {
        view.setUint8(offset, value & 0xff);
        view.setUint8(offset + 1, (value >> 8) & 0xff);
        view.setInt8(offset + 2, value >> 16);
      }
    }
  }
  return buffer;
}

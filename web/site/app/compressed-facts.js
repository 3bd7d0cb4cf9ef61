// What a compressed file's first header says of it, so that the browser's decoder can be asked
// for the file's own rate and not the device's: the sample rate of FLAC, Ogg (Vorbis, Opus,
// FLAC) and MP3, and FLAC's bits per sample. Null for anything else.

const mp3Rates = { 3: [44100, 48000, 32000], 2: [22050, 24000, 16000], 0: [11025, 12000, 8000] };

const startsWith = (bytes, at, s) => [...s].every((c, i) => bytes[at + i] === c.charCodeAt(0));

// A FLAC STREAMINFO block's rate (20 bits) and bits per sample (5 bits, less one) after its
// four 16 and 24-bit sizes.
function flacFacts(bytes, streamInfo) {
  const rate = (bytes[streamInfo + 10] << 12) | (bytes[streamInfo + 11] << 4) | (bytes[streamInfo + 12] >> 4);
  const bits = (((bytes[streamInfo + 12] & 1) << 4) | (bytes[streamInfo + 13] >> 4)) + 1;
  return { rate, bits };
}

// An ID3v2 tag before the audio: its length, else 0.
function id3Length(bytes) {
  if (!startsWith(bytes, 0, "ID3") || bytes.length < 10) return 0;
  return 10 + ((bytes[6] << 21) | (bytes[7] << 14) | (bytes[8] << 7) | bytes[9]);
}

function oggFacts(bytes) {
  const packet = 27 + bytes[26];
  if (startsWith(bytes, packet, "\x01vorbis"))
    return { rate: new DataView(bytes.buffer, bytes.byteOffset).getUint32(packet + 12, true), bits: null };
  if (startsWith(bytes, packet, "OpusHead")) return { rate: 48000, bits: null }; // Opus always decodes at 48 kHz
  if (startsWith(bytes, packet, "\x7fFLAC")) return flacFacts(bytes, packet + 17);
  return null;
}

function mp3Facts(bytes, from) {
  for (let at = from; at + 4 <= bytes.length; ++at) {
    if (bytes[at] !== 0xff || (bytes[at + 1] & 0xe0) !== 0xe0) continue;
    const version = (bytes[at + 1] >> 3) & 3;
    const layer = (bytes[at + 1] >> 1) & 3;
    const index = (bytes[at + 2] >> 2) & 3;
    if (version !== 1 && layer !== 0 && index !== 3) return { rate: mp3Rates[version][index], bits: null };
  }
  return null;
}

// bytes: the file's first 64 KB or more, as a Uint8Array. { rate, bits }: bits are null where the
// format has no integer samples.
export function compressedFacts(bytes) {
  const from = id3Length(bytes);
  let facts;
  if (startsWith(bytes, from, "fLaC")) facts = flacFacts(bytes, from + 8);
  else if (startsWith(bytes, 0, "OggS") && bytes.length > 64) facts = oggFacts(bytes);
  else facts = mp3Facts(bytes, from);
  return facts !== null && facts.rate > 0 ? facts : null;
}

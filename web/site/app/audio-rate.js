// The sample rate a compressed file was made at, read from its first header, so that the
// browser's decoder can be asked for that rate and not the device's: FLAC, Ogg (Vorbis, Opus,
// FLAC) and MP3. Null for anything else.

const mp3Rates = { 3: [44100, 48000, 32000], 2: [22050, 24000, 16000], 0: [11025, 12000, 8000] };

const startsWith = (bytes, at, s) => [...s].every((c, i) => bytes[at + i] === c.charCodeAt(0));
const flacRate = (bytes, streamInfo) =>
  (bytes[streamInfo + 10] << 12) | (bytes[streamInfo + 11] << 4) | (bytes[streamInfo + 12] >> 4);

// An ID3v2 tag before the audio: its length, else 0.
function id3Length(bytes) {
  if (!startsWith(bytes, 0, "ID3") || bytes.length < 10) return 0;
  return 10 + ((bytes[6] << 21) | (bytes[7] << 14) | (bytes[8] << 7) | bytes[9]);
}

function oggRate(bytes) {
  const packet = 27 + bytes[26];
  if (startsWith(bytes, packet, "\x01vorbis")) return new DataView(bytes.buffer, bytes.byteOffset).getUint32(packet + 12, true);
  if (startsWith(bytes, packet, "OpusHead")) return 48000; // Opus always decodes at 48 kHz
  if (startsWith(bytes, packet, "\x7fFLAC")) return flacRate(bytes, packet + 17);
  return null;
}

function mp3Rate(bytes, from) {
  for (let at = from; at + 4 <= bytes.length; ++at) {
    if (bytes[at] !== 0xff || (bytes[at + 1] & 0xe0) !== 0xe0) continue;
    const version = (bytes[at + 1] >> 3) & 3;
    const layer = (bytes[at + 1] >> 1) & 3;
    const index = (bytes[at + 2] >> 2) & 3;
    if (version !== 1 && layer !== 0 && index !== 3) return mp3Rates[version][index];
  }
  return null;
}

// bytes: the file's first 64 KB or more, as a Uint8Array.
export function sniffRate(bytes) {
  const from = id3Length(bytes);
  let rate = null;
  if (startsWith(bytes, from, "fLaC")) rate = flacRate(bytes, from + 8);
  else if (startsWith(bytes, 0, "OggS") && bytes.length > 64) rate = oggRate(bytes);
  else rate = mp3Rate(bytes, from);
  return rate > 0 ? rate : null;
}

// A file opened as a source at its own sample rate: the AudioBuffer it plays from, and what an
// export reads (the WAV file itself, a piece at a time, or the decoded channels). Refused as the
// host program refuses: a rate the plug-in does not take, a WAV cut short of what its header
// promises; a file of no samples says it is empty.
import { compressedFacts } from "./compressed-facts.js";
import { highestRate, lowestRate } from "./renderer.js";
import { framesFitting, readWavFacts, readWavFrames } from "./wav-reader.js";
import { wavHeader } from "./wav.js";

// When a compressed file's rate cannot be read, it is decoded at this one, and a notice says so.
const guessedRate = 48000;
const framesPerRead = 1 << 18;

// What the page says instead of opening a file: a key of the page's texts, and its values.
export class FileProblem extends Error {
  constructor(key, values) {
    super(key);
    this.key = key;
    this.values = values;
  }
}

// { name, sampleRate, channels, frames, buffer, export, notices: [[key, values]...] }, or a
// FileProblem; onProgress(fraction) while it reads, onProgress(null) while the browser decodes.
export async function openFileSource(file, onProgress = () => {}) {
  const name = file.name;
  const facts = await readWavFacts(file);
  const notices = [];
  let source;
  if (facts !== null) source = await openWav(file, facts, onProgress);
  else source = await openCompressed(file, onProgress, notices);
  if (source.totalChannels > 2) notices.push(["channelsUsed", { name, channels: source.totalChannels }]);
  return { name: name.replace(/\.[^.]*$/, ""), notices, ...source };
}

function checkRate(name, sampleRate) {
  if (sampleRate < lowestRate || sampleRate > highestRate)
    throw new FileProblem("rateRefused", { name, rate: sampleRate, lowest: lowestRate, highest: highestRate });
}

async function openWav(file, facts, onProgress) {
  const { name } = file;
  checkRate(name, facts.sampleRate);
  if (facts.frames < facts.promisedFrames)
    throw new FileProblem("cutShort", { name, frames: facts.frames, promised: facts.promisedFrames });
  if (facts.frames === 0) throw new FileProblem("emptyFile", { name });
  const channels = Math.min(2, facts.channels);
  const buffer = new AudioBuffer({ numberOfChannels: channels, length: facts.frames, sampleRate: facts.sampleRate });
  const step = Math.min(framesPerRead, framesFitting(facts));
  for (let first = 0; first < facts.frames; first += step) {
    onProgress(first / facts.frames);
    const piece = await readWavFrames(file, facts, first, step, channels);
    piece.forEach((samples, ch) => buffer.copyToChannel(samples, ch, first));
  }
  onProgress(1);
  return {
    sampleRate: facts.sampleRate,
    channels,
    totalChannels: facts.channels,
    frames: facts.frames,
    buffer,
    export: { wav: { file, facts } },
  };
}

async function openCompressed(file, onProgress, notices) {
  const { name } = file;
  const bytes = await file.arrayBuffer();
  const facts = compressedFacts(new Uint8Array(bytes, 0, Math.min(bytes.byteLength, 65536)));
  const sampleRate = facts?.rate ?? guessedRate;
  if (facts === null) notices.push(["rateUnknown", { name, rate: guessedRate }]);
  checkRate(name, sampleRate);
  onProgress(null);
  let decoded;
  try {
    decoded = await new OfflineAudioContext(1, 1, sampleRate).decodeAudioData(bytes);
  } catch {
    throw new FileProblem("cannotDecode", { name });
  }
  if (decoded.length === 0) throw new FileProblem("emptyFile", { name });
  if (facts?.bits === 16 && (await decoderScalesUnevenly())) evenOut16Bit(decoded);
  let buffer = decoded;
  if (decoded.numberOfChannels > 2) {
    buffer = new AudioBuffer({ numberOfChannels: 2, length: decoded.length, sampleRate });
    for (let ch = 0; ch < 2; ++ch) buffer.copyToChannel(decoded.getChannelData(ch), ch);
  }
  const channels = buffer.numberOfChannels;
  return {
    sampleRate,
    channels,
    totalChannels: decoded.numberOfChannels,
    frames: buffer.length,
    buffer,
    export: { channels: Array.from({ length: channels }, (_, ch) => buffer.getChannelData(ch)) },
  };
}

// Whether the browser's decoder divides positive 16-bit samples by 32767 and negative ones by
// 32768, as Chromium's does: asked once, of a tiny WAV file.
let unevenScaling = null;
function decoderScalesUnevenly() {
  if (unevenScaling === null) {
    const header = wavHeader(1, lowestRate, "16", 1);
    const wav = new Uint8Array(header.length + 2);
    wav.set(header);
    new DataView(wav.buffer).setInt16(header.length, 16384, true);
    unevenScaling = new OfflineAudioContext(1, 1, lowestRate)
      .decodeAudioData(wav.buffer)
      .then((decoded) => decoded.getChannelData(0)[0] === Math.fround(16384 / 32767), () => false);
  }
  return unevenScaling;
}

// A 16-bit file's positive samples back to their integers over 32768, as the host program reads them.
function evenOut16Bit(decoded) {
  for (let ch = 0; ch < decoded.numberOfChannels; ++ch) {
    const samples = decoded.getChannelData(ch);
    for (let i = 0; i < samples.length; ++i) if (samples[i] > 0) samples[i] = Math.round(samples[i] * 32767) / 32768;
  }
}

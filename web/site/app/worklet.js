// The live path: the engine inside the browser's audio thread, one 128-frame block per call. The
// input peak goes to the page about every 20 ms, more often than the face's 25 ms tick.
import { Engine, blockLength, instantiateEngine } from "./engine-core.js";

// Bypass crossfades over one block, so switching never clicks.
class TundravoxProcessor extends AudioWorkletProcessor {
  static get parameterDescriptors() {
    return [
      { name: "chazi", defaultValue: 0, minValue: 0, maxValue: 100, automationRate: "k-rate" },
      { name: "shangtou", defaultValue: 0, minValue: 0, maxValue: 100, automationRate: "k-rate" },
      { name: "bypass", defaultValue: 0, minValue: 0, maxValue: 1, automationRate: "k-rate" },
    ];
  }

  constructor(options) {
    super();
    // The page compiled the module; instantiating it is quick. Prepared at the knobs' values the
    // node is made with, so the effect starts at them; only a knob turned afterwards ramps, over
    // 50 ms.
    this.engine = new Engine(instantiateEngine(options.processorOptions.engineModule));
    const start = (name) => Math.min(100, Math.max(0, options.parameterData?.[name] ?? 0));
    this.engine.prepare(sampleRate, start("chazi"), start("shangtou"));
    this.blocksPerPeak = Math.max(1, Math.floor((0.02 * sampleRate) / blockLength));
    this.blocksSincePeak = 0;
    this.wet = [new Float32Array(blockLength), new Float32Array(blockLength)];
    this.channels = 2;
    this.wetShare = 1;
  }

  process(inputs, outputs, parameters) {
    const input = inputs[0];
    const output = outputs[0];
    const n = output[0].length;
    // With nothing connected the engine keeps running on silence, so its echoes ring out.
    if (input.length > 0) this.channels = Math.min(input.length, 2);
    const stereo = this.channels > 1;
    // Blocks are 128 frames; views of other lengths only if a browser ever sends them.
    const left = n === blockLength ? this.wet[0] : this.wet[0].subarray(0, n);
    const right = n === blockLength ? this.wet[1] : this.wet[1].subarray(0, n);
    const dryLeft = input.length > 0 ? input[0] : null;
    const dryRight = input.length > 1 ? input[1] : dryLeft;
    if (dryLeft !== null) left.set(dryLeft);
    else left.fill(0);
    if (stereo) {
      if (dryRight !== null) right.set(dryRight);
      else right.fill(0);
    }
    this.engine.process(left, stereo ? right : null, parameters.chazi[0], parameters.shangtou[0]);

    const target = parameters.bypass[0] >= 0.5 ? 0 : 1;
    for (let ch = 0; ch < output.length; ++ch) {
      const wet = stereo && ch > 0 ? right : left;
      const dry = ch > 0 ? dryRight : dryLeft;
      mixInto(output[ch], wet, dry, this.wetShare, target);
    }
    this.wetShare = target;
    if (++this.blocksSincePeak >= this.blocksPerPeak) {
      this.blocksSincePeak = 0;
      this.port.postMessage(this.engine.takeInputPeakDb());
    }
    return true;
  }
}

// out = wet when fully on, the dry input when bypassed, a linear crossfade while switching.
function mixInto(out, wet, dry, from, to) {
  const n = out.length;
  if (from === 1 && to === 1) {
    out.set(wet);
  } else if (from === 0 && to === 0) {
    if (dry !== null) out.set(dry);
    else out.fill(0);
  } else {
    for (let i = 0; i < n; ++i) {
      const share = from + ((to - from) * (i + 1)) / n;
      const d = dry !== null ? dry[i] : 0;
      out[i] = d + (wet[i] - d) * share;
    }
  }
}

registerProcessor("tundravox", TundravoxProcessor);

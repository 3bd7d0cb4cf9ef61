// The live path: the engine inside the browser's audio thread, one 128-frame block per call. The
// input peak goes to the page about every 20 ms, more often than the face's 25 ms tick.
import { Effect } from "./effect.js";
import { blockLength, instantiateEngine } from "./engine-core.js";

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
    // 50 ms. The bypass starts on the effect and crossfades over the first block when it is set.
    this.effect = new Effect(instantiateEngine(options.processorOptions.engineModule));
    const start = (name) => Math.min(100, Math.max(0, options.parameterData?.[name] ?? 0));
    this.effect.prepare(sampleRate, start("chazi"), start("shangtou"), 0);
    this.blocksPerPeak = Math.max(1, Math.floor((0.02 * sampleRate) / blockLength));
    this.blocksSincePeak = 0;
  }

  process(inputs, outputs, parameters) {
    // Blocks are 128 frames; others only if a browser ever sends them.
    const n = Math.min(outputs[0][0].length, blockLength);
    this.effect.process(inputs[0], outputs[0], 0, n, parameters.chazi[0], parameters.shangtou[0], parameters.bypass[0]);
    if (++this.blocksSincePeak >= this.blocksPerPeak) {
      this.blocksSincePeak = 0;
      this.port.postMessage(this.effect.engine.takeInputPeakDb());
    }
    return true;
  }
}

registerProcessor("tundravox", TundravoxProcessor);

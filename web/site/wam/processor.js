// The WAM's audio-thread side: the SDK's WamProcessor around the page's effect and engine. Loaded
// into a context after the SDK's own worklet modules, which provide the base classes.
import { Effect } from "../app/effect.js";
import { instantiateEngine } from "../app/engine-core.js";
import { moduleId, parameters } from "./parameters.js";

const scope = globalThis.webAudioModules.getModuleScope(moduleId);

if (scope.TundravoxProcessor === undefined) {
  const { WamProcessor, WamParameterInfo } = scope;

  class TundravoxProcessor extends WamProcessor {
    constructor(options) {
      super(options);
      this.engine = instantiateEngine(options.processorOptions.engineModule);
      this.effect = new Effect(this.engine, { keepStereo: true });
      // Sized for the rate now; prepared again at the first frame with the values then in force.
      this.effect.prepare(sampleRate, 0, 0, 0);
      this.started = false;
      // The input peak for a GUI's lamps, about every 20 ms while one asks for it.
      this.framesPerPeak = Math.round(0.02 * sampleRate);
      this.framesSincePeak = 0;
      this.sendsPeaks = false;
      this.wholeBlock = [{ range: [0, this._samplesPerQuantum], events: [] }];
    }

    // A block without events is one stretch, made once: the SDK makes its slices anew every block.
    _getProcessingSlices() {
      return this._eventQueue.length === 0 ? this.wholeBlock : super._getProcessingSlices();
    }

    _onMessage(message) {
      if (message.data && typeof message.data.sendPeaks === "boolean") this.sendsPeaks = message.data.sendPeaks;
      else return super._onMessage(message);
    }

    _generateWamParameterInfo() {
      return Object.fromEntries(
        Object.entries(parameters).map(([id, config]) => [id, new WamParameterInfo(id, config)]),
      );
    }

    // Values keep to the plug-in's: the amounts to its 0.1 steps within 0..100, the bypass on or
    // off. Anything else is not a value and changes nothing.
    _setParameterValue(update, interpolate) {
      const parameter = update !== null && typeof update === "object" ? this._parameterState[update.id] : undefined;
      if (parameter === undefined || typeof update.value !== "number" || Number.isNaN(update.value)) return;
      const raw = update.normalized ? parameter.info.denormalize(Math.min(1, Math.max(0, update.value))) : update.value;
      parameter.value = update.id === "bypass" ? (raw >= 0.5 ? 1 : 0) : this.engine.tundraLegalAmount(raw);
    }

    // The engine ramps the amounts itself, over 50 ms as the plug-in does; the SDK's interpolation
    // would add a second ramp.
    _interpolateParameterValues() {}

    // Called for each stretch of a block between the events that land in it, after those events.
    _process(start, end, inputs, outputs) {
      const chazi = this._parameterState.chazi.value;
      const shangtou = this._parameterState.shangtou.value;
      const bypass = this._parameterState.bypass.value;
      // What was set before the audio started is in force from its first frame, without a ramp;
      // the lines are already sized for the rate, so preparing again allocates nothing.
      if (!this.started) {
        this.effect.prepare(sampleRate, chazi, shangtou, bypass);
        this.started = true;
      }
      this.effect.process(inputs[0], outputs[0], start, end, chazi, shangtou, bypass);
      this.framesSincePeak += end - start;
      if (this.framesSincePeak >= this.framesPerPeak) {
        this.framesSincePeak = 0;
        const inputPeakDb = this.effect.engine.takeInputPeakDb();
        if (this.sendsPeaks) this.port.postMessage({ inputPeakDb });
      }
    }

    destroy() {
      super.destroy();
      this.effect.destroy();
    }
  }

  scope.TundravoxProcessor = TundravoxProcessor;
  registerProcessor(moduleId, TundravoxProcessor);
}

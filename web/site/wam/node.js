// The WAM's node: the SDK's WamNode, with the plug-in's own saved state instead of the SDK's.
import { WamNode } from "./sdk/index.js";
import { factoryPresets } from "../app/factory-presets.js";
import { bytesOf, readState, writeState } from "./state.js";

const processorUrl = new URL("./processor.js", import.meta.url);

export class TundravoxNode extends WamNode {
  static async addModules(context, moduleId) {
    await super.addModules(context, moduleId);
    await context.audioWorklet.addModule(processorUrl);
  }

  // engine: the compiled engine module, for the worklet, and an instance on this thread for the
  // state. The output is always two channels, so a tail keeps its stereo when the input ends; a
  // mono input comes out on both, as the plug-in processes it on a mono bus.
  constructor(module, engine) {
    super(module, {
      numberOfInputs: 1,
      numberOfOutputs: 1,
      channelCount: 2,
      channelCountMode: "clamped-max",
      outputChannelCount: [2],
      channelInterpretation: "speakers",
      processorOptions: { engineModule: engine.module },
    });
    this.engineExports = engine.exports;
    this.inputPeakDb = -120;
  }

  // Whether the processor sends its input peak, which a GUI's lamps follow.
  sendPeaks(on) {
    this.port.postMessage({ sendPeaks: on });
  }

  // The highest input peak in dBFS since the last call.
  takeInputPeakDb() {
    const peak = this.inputPeakDb;
    this.inputPeakDb = -120;
    return peak;
  }

  _onMessage(message) {
    const { data } = message;
    if (data !== null && typeof data === "object" && typeof data.inputPeakDb === "number")
      this.inputPeakDb = Math.max(this.inputPeakDb, data.inputPeakDb);
    else super._onMessage(message);
  }

  // The bytes the VST3 saves for the same values ("VC2!" and the XML), as a Uint8Array.
  async getState() {
    const values = await this.getParameterValues(false, "chazi", "shangtou");
    return writeState(this.engineExports, values.chazi.value, values.shangtou.value);
  }

  // The factory presets as `tundravox presets` lists them, each with the state that loads it
  // through setState: what getState gives at its values. WAM 2 has no call for a host to list
  // presets, so this one is the plug-in's own.
  async getFactoryPresets() {
    return factoryPresets.map((preset, index) => ({
      number: index + 1,
      name: `${String(index + 1).padStart(2, "0")} ${preset.zh} ${preset.en}`,
      ...preset,
      state: writeState(this.engineExports, preset.chazi, preset.shangtou),
    }));
  }

  // Takes what getState or the VST3 saved. A state the plug-in cannot use is ignored, as the
  // plug-in ignores it: nothing changes and nothing is thrown.
  async setState(state) {
    let restored = null;
    try {
      const bytes = bytesOf(state);
      if (bytes !== null) restored = readState(this.engineExports, bytes);
    } catch {
      restored = null;
    }
    if (restored === null) return;
    const parameterValues = Object.fromEntries(
      Object.entries(restored).map(([id, value]) => [id, { id, value, normalized: false }]),
    );
    await super.setState({ parameterValues });
  }
}

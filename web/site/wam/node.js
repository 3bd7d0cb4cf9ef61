// The WAM's node: the SDK's WamNode, with the plug-in's own saved state instead of the SDK's.
import { WamNode } from "./sdk/index.js";
import { bytesOf, readState, writeState } from "./state.js";

const processorUrl = new URL("./processor.js", import.meta.url);

export class TundravoxNode extends WamNode {
  static async addModules(context, moduleId) {
    await super.addModules(context, moduleId);
    await context.audioWorklet.addModule(processorUrl);
  }

  // engine: the engine module's bytes, for the worklet, and an instance on this thread for the
  // state. The output has the input's channels, mono or stereo.
  constructor(module, engine) {
    super(module, {
      numberOfInputs: 1,
      numberOfOutputs: 1,
      channelCount: 2,
      channelCountMode: "clamped-max",
      channelInterpretation: "speakers",
      processorOptions: { engineBytes: engine.bytes },
    });
    this.engineExports = engine.exports;
  }

  // The bytes the VST3 saves for the same values ("VC2!" and the XML), as a Uint8Array.
  async getState() {
    const values = await this.getParameterValues(false, "chazi", "shangtou");
    return writeState(this.engineExports, values.chazi.value, values.shangtou.value);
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

// Quorvane Tundravox as a Web Audio Module 2: the module a web DAW loads by this file's URL.
import { WebAudioModule } from "./sdk/index.js";
import { instantiateEngine } from "../app/engine-core.js";
import { descriptor } from "./descriptor.js";
import { TundravoxNode } from "./node.js";

const engineUrl = new URL("../engine/tundravox-engine.wasm", import.meta.url);
let engineLoaded = null;
const contextsReady = new WeakMap();
let instancesMade = 0;

// The engine module, fetched and compiled once per page, and an instance of it on this thread.
function loadEngine() {
  if (engineLoaded === null) {
    engineLoaded = (async () => {
      const response = await fetch(engineUrl);
      if (!response.ok) throw new Error(`cannot load ${engineUrl.pathname} (HTTP ${response.status})`);
      const module = await WebAssembly.compile(await response.arrayBuffer());
      return { module, exports: instantiateEngine(module) };
    })();
    engineLoaded.catch(() => {
      engineLoaded = null; // a later instance tries again
    });
  }
  return engineLoaded;
}

export default class TundravoxWam extends WebAudioModule {
  constructor(groupId, audioContext) {
    super(groupId, audioContext);
    Object.assign(this._descriptor, descriptor);
    this._instanceNumber = ++instancesMade;
  }

  // The SDK's id is the module's and the time of construction, which two instances made in the
  // same tick share; the WAM group tells its processors apart by it.
  get instanceId() {
    return `${this.moduleId}-${this._instanceNumber}-${this._timestamp}`;
  }

  // initialState: what getState returned, or a state the VST3 saved; in force from the first
  // frame the node processes.
  async initialize(initialState) {
    if (!this._audioNode) this.audioNode = await this.createAudioNode(initialState);
    this.initialized = true;
    return this;
  }

  async createAudioNode(initialState) {
    const engine = await loadEngine();
    const context = this.audioContext;
    // The worklet's modules are added once per context, however many instances it holds.
    if (!contextsReady.has(context)) contextsReady.set(context, TundravoxNode.addModules(context, this.moduleId));
    await contextsReady.get(context);
    const node = new TundravoxNode(this, engine);
    this.engine = engine;
    await node._initialize();
    if (initialState !== undefined) await node.setState(initialState);
    return node;
  }

  // The plug-in's face with its two knobs, bound to this instance's parameters.
  async createGui() {
    const { createElement } = await import("./gui.js");
    return createElement(this);
  }

  // Removes the GUI, which stops its painting and frees its face.
  destroyGui(gui) {
    if (gui) gui.destroy();
  }
}

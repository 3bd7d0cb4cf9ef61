// A web DAW's side of a WAM, as the tests drive it: its own copy of the SDK sets up each audio
// context as a host, then the plug-in is loaded by its URL, ?plugin=URL, from another origin.
import { initializeWamHost } from "./wam-sdk.js";

const pluginUrl = new URL(new URLSearchParams(location.search).get("plugin"), location.href).href;
const groups = new WeakMap();

window.wamHost = {
  plugin: import(pluginUrl).then((module) => module.default),

  // One host group per context, as a DAW has one per project.
  async instance(context, initialState) {
    if (!groups.has(context)) groups.set(context, initializeWamHost(context));
    const [groupId] = await groups.get(context);
    const Wam = await this.plugin;
    return Wam.createInstance(groupId, context, initialState);
  },

  // Runs channels through a chain made by connect(context, source) in an OfflineAudioContext and
  // returns the output's channels; prepare(context) runs before rendering starts.
  async render(channels, sampleRate, outputChannels, connect, prepare = async () => {}) {
    const length = channels[0].length;
    const context = new OfflineAudioContext(outputChannels, length, sampleRate);
    const buffer = context.createBuffer(channels.length, length, sampleRate);
    channels.forEach((channel, ch) => buffer.copyToChannel(channel, ch));
    const source = new AudioBufferSourceNode(context, { buffer });
    await connect(context, source);
    await prepare(context);
    source.start(0);
    const rendered = await context.startRendering();
    return Array.from({ length: outputChannels }, (_, ch) => rendered.getChannelData(ch));
  },
};
document.body.dataset.ready = "true";

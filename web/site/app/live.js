// The effect as a node of an audio graph: the engine in an AudioWorkletProcessor.

const workletUrl = new URL("./worklet.js", import.meta.url);
const loaded = new WeakMap();

// Loads the worklet's module into the context once and makes a stereo effect node with the
// knobs at the given raw values (0..100) and bypass 0 or 1, from the compiled engine module. The
// node's port brings the input peak in dBFS, as numbers, about every 20 ms.
export async function createEffectNode(context, engineModule, { chazi = 0, shangtou = 0, bypass = 0 } = {}) {
  if (!loaded.has(context)) loaded.set(context, context.audioWorklet.addModule(workletUrl));
  await loaded.get(context);
  const node = new AudioWorkletNode(context, "tundravox", {
    numberOfInputs: 1,
    numberOfOutputs: 1,
    outputChannelCount: [2],
    parameterData: { chazi, shangtou, bypass },
    processorOptions: { engineModule },
  });
  return node;
}

// Runs channels through the live path in an OfflineAudioContext, tail included, so the worklet can
// be compared with the offline renderer.
export async function renderLive(engineModule, channels, sampleRate, { chazi = 0, shangtou = 0, bypass = 0, tail = 1.5 } = {}) {
  const length = channels[0].length + Math.round(tail * sampleRate);
  const context = new OfflineAudioContext(2, length, sampleRate);
  const buffer = context.createBuffer(channels.length, channels[0].length, sampleRate);
  channels.forEach((channel, ch) => buffer.copyToChannel(channel, ch));
  const source = new AudioBufferSourceNode(context, { buffer });
  const node = await createEffectNode(context, engineModule, { chazi, shangtou, bypass });
  source.connect(node).connect(context.destination);
  source.start(0);
  const rendered = await context.startRendering();
  return Array.from({ length: channels.length }, (_, ch) => rendered.getChannelData(ch));
}

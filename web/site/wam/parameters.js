// The processor's name, and the plug-in's parameters as its VST3 shows them with the bypass its
// VST3 layer adds: shared by the main thread and the audio worklet, so it imports nothing.
export const moduleId = "com.orvensol.quorvanetundravox";

export const parameters = {
  chazi: { type: "float", label: "Chazi", defaultValue: 0, minValue: 0, maxValue: 100 },
  shangtou: { type: "float", label: "Shangtou", defaultValue: 0, minValue: 0, maxValue: 100 },
  bypass: { type: "boolean", label: "Bypass", defaultValue: 0 },
};

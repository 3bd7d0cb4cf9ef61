// The plug-in's saved state, written and read by the plug-in's own code in the engine module.
import { takeFromModule } from "../app/engine-core.js";

// A saved state is about a hundred bytes; a blob far larger is not one, and is not copied.
const largestState = 1 << 20;

// The blob the plug-in saves with these raw values, as a Uint8Array.
export function writeState(exports, chazi, shangtou) {
  return takeFromModule(exports, Uint8Array, "the state", (sizePointer) =>
    exports.tundraWriteState(chazi, shangtou, sizePointer),
  );
}

// The bytes of a state as a host hands them: an ArrayBuffer or a view of one; null otherwise.
export function bytesOf(state) {
  if (state instanceof ArrayBuffer) return new Uint8Array(state);
  if (ArrayBuffer.isView(state)) return new Uint8Array(state.buffer, state.byteOffset, state.byteLength);
  return null;
}

// The raw values a blob restores, only for the parameters it sets ({} for none), as the plug-in
// restores them; null for a blob the plug-in ignores.
export function readState(exports, bytes) {
  if (bytes.length > largestState) return null;
  const data = exports.malloc(Math.max(1, bytes.length));
  const values = exports.malloc(8);
  try {
    if (data === 0 || values === 0) return null;
    new Uint8Array(exports.memory.buffer, data, bytes.length).set(bytes);
    const restored = exports.tundraReadState(data, bytes.length, values);
    if (restored < 0) return null;
    const read = new Float32Array(exports.memory.buffer, values, 2);
    const result = {};
    ["chazi", "shangtou"].forEach((id, index) => {
      if (restored & (1 << index)) result[id] = read[index];
    });
    return result;
  } finally {
    exports.free(data);
    exports.free(values);
  }
}

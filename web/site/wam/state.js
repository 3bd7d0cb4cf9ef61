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

// The bytes of a state as a host hands them: an ArrayBuffer or a view of one, or what a host that
// keeps its projects as JSON or plain data gives back of getState's Uint8Array: an array of byte
// values, or the object JSON makes of it ({"0": 86, "1": 67, ...}). null otherwise. Nothing is
// allocated before the length is known to be a state's.
export function bytesOf(state) {
  if (state instanceof ArrayBuffer) return new Uint8Array(state);
  if (ArrayBuffer.isView(state)) return new Uint8Array(state.buffer, state.byteOffset, state.byteLength);
  if (state === null || typeof state !== "object") return null;
  const length = Array.isArray(state) ? state.length : ownKeysUpTo(state, largestState + 1);
  if (length > largestState) return null;
  const bytes = new Uint8Array(length);
  for (let i = 0; i < length; ++i) {
    // An object with as many keys as indices 0..length-1 has no other key.
    const value = Object.hasOwn(state, i) ? state[i] : undefined;
    if (!Number.isInteger(value) || value < 0 || value > 255) return null;
    bytes[i] = value;
  }
  return bytes;
}

// How many own enumerable keys an object has, counting no further than limit.
function ownKeysUpTo(object, limit) {
  let count = 0;
  for (const key in object) if (Object.hasOwn(object, key) && ++count >= limit) break;
  return count;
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

// The effect on the blocks of one audio node, shared by the page's worklet and the WAM's: the
// engine on one or two channels as the input has them, and a bypass that crossfades over the frames
// of one call, so switching never clicks. Works in place in the engine's own blocks: nothing is
// allocated per call.
import { Engine } from "./engine-core.js";

export class Effect {
  // keepStereo: once the input has been stereo the effect stays stereo, a mono input then fed to
  // both sides, so a stereo tail rings out in stereo whatever the input becomes. Without it the
  // effect follows the input it has, as the page's player needs to sound as its export does.
  constructor(exports, { keepStereo = false } = {}) {
    this.engine = new Engine(exports);
    this.keepStereo = keepStereo;
    this.channels = keepStereo ? 1 : 2;
    this.wetShare = 1;
  }

  // Clears all audio history and starts the amounts at these raw values (0..100), without a ramp.
  prepare(sampleRate, chazi, shangtou, bypass) {
    this.engine.prepare(sampleRate, chazi, shangtou);
    this.wetShare = bypass >= 0.5 ? 0 : 1;
  }

  // Frames start..end-1 (at most 128) of the node's first input into its first output.
  process(input, output, start, end, chazi, shangtou, bypass) {
    const n = end - start;
    // With nothing connected the engine keeps running on silence in the layout it had, so its
    // echoes ring out.
    if (input.length > 0) this.channels = Math.max(this.keepStereo ? this.channels : 1, Math.min(input.length, 2));
    const stereo = this.channels > 1;
    const dryLeft = input.length > 0 ? input[0] : null;
    const dryRight = input.length > 1 ? input[1] : dryLeft;
    const [left, right] = this.engine.channelViews();
    copyFrames(left, dryLeft, start, n);
    if (stereo) copyFrames(right, dryRight, start, n);
    this.engine.processInPlace(stereo ? 2 : 1, n, chazi, shangtou);

    const target = bypass >= 0.5 ? 0 : 1;
    for (let ch = 0; ch < output.length; ++ch) {
      const wet = stereo && ch > 0 ? right : left;
      const dry = ch > 0 ? dryRight : dryLeft;
      mixInto(output[ch], start, n, wet, dry, this.wetShare, target);
    }
    this.wetShare = target;
  }

  destroy() {
    this.engine.destroy();
  }
}

function copyFrames(block, channel, start, n) {
  for (let i = 0; i < n; ++i) block[i] = channel !== null ? channel[start + i] : 0;
}

// out = wet when fully on, the dry input when bypassed, a linear crossfade while switching.
function mixInto(out, start, n, wet, dry, from, to) {
  for (let i = 0; i < n; ++i) {
    const d = dry !== null ? dry[start + i] : 0;
    if (from === to) out[start + i] = to === 1 ? wet[i] : d;
    else out[start + i] = d + (wet[i] - d) * (from + ((to - from) * (i + 1)) / n);
  }
}

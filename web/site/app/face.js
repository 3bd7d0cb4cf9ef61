// The plug-in's face painted by its own painters in the module: the scene, its animation at the
// plug-in's 25 ms tick, and frozen frames as `tundravox shot` takes them.

export const tickMs = 25;
export const sceneWidth = 780;

// Device pixels per scene unit, as the module takes them: 0.25 to 4.
export function pixelScale(ratio) {
  return Math.min(4, Math.max(0.25, Number.isFinite(ratio) ? ratio : 1));
}

export class Face {
  constructor(exports, scale) {
    this.exports = exports;
    this.handle = exports.tundraFaceCreate(scale);
  }

  setScale(scale) {
    this.exports.tundraFaceSetScale(this.handle, scale);
  }

  get width() {
    return this.exports.tundraFaceWidth(this.handle);
  }

  get height() {
    return this.exports.tundraFaceHeight(this.handle);
  }

  // Knob values in parameter units (0..100), and whether the mouse is over or drags each.
  setKnobs(chazi, shangtou, chaziHighlighted = false, shangtouHighlighted = false) {
    this.exports.tundraFaceSetKnobs(this.handle, chazi, shangtou, chaziHighlighted ? 1 : 0, shangtouHighlighted ? 1 : 0);
  }

  // One animation tick with the highest input peak (dBFS) since the last one.
  tick(peakDb) {
    this.exports.tundraFaceTick(this.handle, peakDb);
  }

  freeze(chazi, shangtou, level, phaseDegrees) {
    this.exports.tundraFaceFreeze(this.handle, chazi, shangtou, level, phaseDegrees);
  }

  // Paints what changed and returns those areas in pixels, [x, y, width, height] each.
  paint() {
    const count = this.exports.tundraFacePaint(this.handle);
    const areas = new Int32Array(this.exports.memory.buffer, this.exports.tundraFaceChangedAreas(this.handle), count * 4);
    return Array.from({ length: count }, (_, i) => Array.from(areas.subarray(i * 4, i * 4 + 4)));
  }

  // The frame's RGBA pixels, in the module's memory until the next paint or scale change.
  pixels() {
    const length = this.width * this.height * 4;
    return new Uint8ClampedArray(this.exports.memory.buffer, this.exports.tundraFacePixels(this.handle), length);
  }

  destroy() {
    this.exports.tundraFaceDestroy(this.handle);
    this.handle = 0;
  }
}

// Paints the face into a canvas: its backing store as many pixels as the screen shows of it
// (the size shown times the pixel ratio), only the changed areas copied, and nothing while the
// canvas is out of sight (scrolled away on a phone); what changed meanwhile is painted when it
// comes back.
export class FaceCanvas {
  constructor(exports, canvas) {
    this.canvas = canvas;
    this.context = canvas.getContext("2d");
    this.face = new Face(exports, this.currentScale());
    this.image = null;
    this.visible = true;
    new IntersectionObserver(([entry]) => {
      this.visible = entry.isIntersecting;
      if (this.visible) this.draw();
    }).observe(canvas);
  }

  currentScale() {
    // Before the canvas is laid out (a GUI not yet mounted), as if shown at the scene's size.
    const shown = this.canvas.getBoundingClientRect().width;
    return pixelScale(((shown > 0 ? shown : sceneWidth) / sceneWidth) * window.devicePixelRatio);
  }

  draw() {
    if (!this.visible) return;
    const scale = this.currentScale();
    this.face.setScale(scale);
    const { width, height } = this.face;
    if (this.canvas.width !== width || this.canvas.height !== height) {
      this.canvas.width = width;
      this.canvas.height = height;
    }
    const areas = this.face.paint();
    if (areas.length === 0) return;
    const pixels = this.face.pixels();
    if (this.image === null || this.image.data.buffer !== pixels.buffer || this.image.data.byteOffset !== pixels.byteOffset ||
        this.image.width !== width || this.image.height !== height)
      this.image = new ImageData(pixels, width, height);
    for (const [x, y, w, h] of areas) this.context.putImageData(this.image, 0, 0, x, y, w, h);
  }
}

// The spinning ornament, as the face first shows it, for the page's icon.
export function iconOf(canvas, size = 64) {
  const icon = document.createElement("canvas");
  icon.width = size;
  icon.height = size;
  const scale = canvas.width / sceneWidth;
  icon.getContext("2d").drawImage(canvas, 310 * scale, 170 * scale, 160 * scale, 160 * scale, 0, 0, size, size);
  return icon.toDataURL("image/png");
}

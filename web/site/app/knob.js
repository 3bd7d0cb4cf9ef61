// A knob of the face, operated as the plug-in's: vertical and horizontal drag adding up
// (1/220 of the range per pixel, 1/2000 with Shift), the wheel (4, or 0.5 with Shift), double-click
// back to 0; and, as web users expect, Tab to focus and the arrow keys to step. Values keep to the
// parameter's steps of 0.1; the module paints the knob, highlighted while the pointer is over it
// or drags it, as the plug-in's is. The rates, the wheel's steps and the rounding to the
// parameter's values are the plug-in's own, asked of the module (its exports).

export class Knob {
  constructor(element, exports, onChange, onLook) {
    this.element = element;
    this.legalAmount = exports.tundraLegalAmount;
    this.dragRates = [exports.tundraKnobDragRate(0), exports.tundraKnobDragRate(1)];
    this.wheelSteps = [exports.tundraKnobWheelStep(0), exports.tundraKnobWheelStep(1)];
    this.onChange = onChange;
    this.onLook = onLook;
    this.value = 0;
    this.dragValue = 0;
    this.last = null;
    this.hovered = false;
    this.listen();
    this.show();
  }

  get highlighted() {
    return this.hovered || this.last !== null;
  }

  // notify false: the value came from elsewhere (a host), so it is only shown.
  setValue(raw, notify = true) {
    const snapped = this.legalAmount(raw);
    if (snapped === this.value) return;
    this.value = snapped;
    this.show();
    if (notify) this.onChange(snapped);
  }

  get dragging() {
    return this.last !== null;
  }

  show() {
    this.element.setAttribute("aria-valuenow", String(this.value));
    // As the knob's value box reads: "20", "42.5".
    this.element.setAttribute("aria-valuetext", Number.isInteger(this.value) ? String(this.value) : this.value.toFixed(1));
  }

  setHovered(hovered) {
    const before = this.highlighted;
    this.hovered = hovered;
    if (this.highlighted !== before) this.onLook();
  }

  // The knob answers only inside its circle; its square's corners belong to the scene.
  inside(event) {
    const box = this.element.getBoundingClientRect();
    const dx = event.clientX - (box.left + box.width / 2);
    const dy = event.clientY - (box.top + box.height / 2);
    return Math.hypot(dx, dy) < box.width / 2;
  }

  // Pointer positions in the face's scene units, so a drag means the same at any page zoom.
  scenePoint(event) {
    const box = this.element.getBoundingClientRect();
    const unitsPerPixel = this.element.offsetWidth > 0 ? 230 / box.width : 1;
    return { x: event.clientX * unitsPerPixel, y: event.clientY * unitsPerPixel };
  }

  listen() {
    const el = this.element;
    el.addEventListener("pointerdown", (event) => {
      if (!this.inside(event)) return;
      event.preventDefault();
      el.focus();
      el.setPointerCapture(event.pointerId);
      this.dragValue = this.value / 100;
      this.last = this.scenePoint(event);
      this.onLook();
    });
    el.addEventListener("pointermove", (event) => {
      if (this.last === null) {
        this.setHovered(this.inside(event));
        return;
      }
      const point = this.scenePoint(event);
      const delta = point.x - this.last.x - (point.y - this.last.y);
      this.last = point;
      const rate = this.dragRates[event.shiftKey ? 1 : 0];
      this.dragValue = Math.min(1, Math.max(0, this.dragValue + delta * rate));
      this.setValue(this.dragValue * 100);
    });
    const release = (event) => {
      if (this.last === null) return;
      this.last = null;
      this.hovered = this.inside(event);
      this.onLook();
    };
    el.addEventListener("pointerup", release);
    el.addEventListener("pointercancel", release);
    el.addEventListener("pointerleave", () => this.setHovered(false));
    el.addEventListener("dblclick", (event) => {
      if (this.inside(event)) this.setValue(0);
    });
    el.addEventListener(
      "wheel",
      (event) => {
        if (!this.inside(event)) return;
        // Browsers turn a Shift+wheel into a horizontal scroll.
        const delta = event.deltaY !== 0 ? event.deltaY : event.shiftKey ? event.deltaX : 0;
        if (delta === 0) return;
        event.preventDefault();
        const direction = delta < 0 ? 1 : -1; // the page scrolls down for a positive delta
        this.setValue(this.value + direction * this.wheelSteps[event.shiftKey ? 1 : 0]);
      },
      { passive: false },
    );
    el.addEventListener("keydown", (event) => {
      const fine = event.shiftKey ? 0.5 : 1;
      const moves = {
        ArrowUp: fine,
        ArrowRight: fine,
        ArrowDown: -fine,
        ArrowLeft: -fine,
        PageUp: 10,
        PageDown: -10,
      };
      if (event.key in moves) this.setValue(this.value + moves[event.key]);
      else if (event.key === "Home") this.setValue(0);
      else if (event.key === "End") this.setValue(100);
      else return;
      event.preventDefault();
    });
  }
}

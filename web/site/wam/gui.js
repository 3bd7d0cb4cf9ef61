// The WAM's GUI: the page's face, painted live by the plug-in's painters in the engine module, as
// a custom element whose knobs are bound to one instance's parameters, with the page's factory
// presets beside them. A drag sends the parameter, and a preset picked sends both as drags do; a
// change from the host moves the knob; the lamps follow the instance's input.
import { FaceCanvas, tickMs } from "../app/face.js";
import { Knob } from "../app/knob.js";
import { PresetPicker } from "../app/presets.js";

const styleUrl = new URL("../style.css", import.meta.url).href;
const names = ["chazi", "shangtou"];

const template = `
<link rel="stylesheet" href="${styleUrl}">
<style>:host { display: block; width: 780px; max-width: 100%; } .presets { color: inherit; }</style>
<div class="face">
  <canvas class="stage" width="780" height="520"></canvas>
  ${names
    .map(
      (name) => `<div class="knob" id="knob-${name}" tabindex="0" role="slider" aria-valuemin="0"
      aria-valuemax="100" aria-valuenow="0" aria-valuetext="0"></div>`,
    )
    .join("")}
</div>
<div class="presets">
  <label><span id="preset-label"></span> <select id="preset"></select></label>
  <span id="preset-line" class="preset-line"></span>
</div>`;

class TundravoxFace extends HTMLElement {
  // wam: the instance; labels: the parameters' names, for screen readers.
  bind(wam, labels) {
    this.node = wam.audioNode;
    this.timer = null;
    this.asking = false;
    this.shownValues = null;
    const root = this.attachShadow({ mode: "open" });
    root.innerHTML = template;
    this.canvas = new FaceCanvas(wam.engine.exports, root.querySelector("canvas"));
    const look = () => this.look();
    this.knobs = Object.fromEntries(
      names.map((name) => {
        const element = root.getElementById(`knob-${name}`);
        element.setAttribute("aria-label", labels[name]);
        const send = (value) => {
          this.node.setParameterValues({ [name]: { id: name, value, normalized: false } });
          this.look();
        };
        return [name, new Knob(element, wam.engine.exports, send, look)];
      }),
    );
    // In the host page's language, else the browser's.
    const language = /^zh\b/i.test(document.documentElement.lang || navigator.language || "") ? "zh" : "en";
    const [select, label, line] = ["preset", "preset-label", "preset-line"].map((id) => root.getElementById(id));
    this.presets = new PresetPicker(select, label, line, this.knobs, { language });
    this.look();
  }

  look() {
    const { chazi, shangtou } = this.knobs;
    // The picker follows the knobs when they move, not at every tick, so an open list stays put.
    const values = `${chazi.value} ${shangtou.value}`;
    if (values !== this.shownValues) {
      this.shownValues = values;
      this.presets.follow();
    }
    this.canvas.face.setKnobs(chazi.value, shangtou.value, chazi.highlighted, shangtou.highlighted);
    this.canvas.draw();
  }

  // Every tick of the plug-in's editor: the host's values, the input's peak, the animation.
  async tick() {
    if (this.asking) return; // a node that no longer answers is not asked again and again
    this.asking = true;
    const values = await this.node.getParameterValues(false, ...names);
    this.asking = false;
    if (this.timer === null) return;
    for (const name of names) {
      const knob = this.knobs[name];
      if (!knob.dragging && values[name] !== undefined) knob.setValue(values[name].value, false);
    }
    this.canvas.face.tick(this.node.takeInputPeakDb());
    this.look();
  }

  connectedCallback() {
    this.node.sendPeaks(true);
    this.timer = setInterval(() => this.tick(), tickMs);
  }

  disconnectedCallback() {
    clearInterval(this.timer);
    this.timer = null;
    this.node.sendPeaks(false);
  }

  // Frees the face in the engine module; the element is not used again.
  destroy() {
    this.remove();
    this.canvas.face.destroy();
  }
}

if (customElements.get("tundravox-face") === undefined) customElements.define("tundravox-face", TundravoxFace);

export async function createElement(wam) {
  const info = await wam.audioNode.getParameterInfo(...names);
  const element = document.createElement("tundravox-face");
  element.bind(wam, Object.fromEntries(names.map((name) => [name, info[name].label])));
  return element;
}

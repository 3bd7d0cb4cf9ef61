// The WAM's GUI: the page's face as a custom element, its knobs bound to one instance's
// parameters. A drag sends the parameter; a change from the host moves the knob, which the element
// reads once per frame while it is in a document.
import { Knob } from "../app/knob.js";

const siteUrl = new URL("../", import.meta.url);
const faceUrl = new URL("face/", siteUrl).href;
const names = ["chazi", "shangtou"];

const template = `
<link rel="stylesheet" href="${new URL("style.css", siteUrl).href}">
<style>:host { display: block; width: 780px; max-width: 100%; }</style>
<div class="face">
  <img class="stage" src="${faceUrl}stage.webp" alt="">
  ${names
    .map(
      (name) => `<div class="knob" id="knob-${name}" tabindex="0" role="slider" aria-valuemin="0"
      aria-valuemax="100" aria-valuenow="0" aria-valuetext="0"><img class="frame" alt=""><img class="caption" alt=""></div>`,
    )
    .join("")}
</div>`;

class TundravoxFace extends HTMLElement {
  // wam: the instance; face: the face's record (face.json); labels: the parameters' names.
  bind(wam, face, labels) {
    this.node = wam.audioNode;
    const root = this.attachShadow({ mode: "open" });
    root.innerHTML = template;
    this.knobs = Object.fromEntries(
      names.map((name) => {
        const element = root.getElementById(`knob-${name}`);
        element.setAttribute("aria-label", labels[name]);
        const send = (value) => this.node.setParameterValues({ [name]: { id: name, value, normalized: false } });
        return [name, new Knob(element, face, name, send, faceUrl)];
      }),
    );
  }

  connectedCallback() {
    this.following = true;
    const follow = async () => {
      if (!this.following) return;
      const values = await this.node.getParameterValues(false, ...names);
      for (const name of names) {
        const knob = this.knobs[name];
        if (!knob.dragging && values[name] !== undefined) knob.setValue(values[name].value, false);
      }
      requestAnimationFrame(follow);
    };
    follow();
  }

  disconnectedCallback() {
    this.following = false;
  }
}

if (customElements.get("tundravox-face") === undefined) customElements.define("tundravox-face", TundravoxFace);

export async function createElement(wam) {
  const response = await fetch(new URL("face.json", faceUrl));
  if (!response.ok) throw new Error(`cannot load the face (HTTP ${response.status})`);
  const face = await response.json();
  const info = await wam.audioNode.getParameterInfo(...names);
  const element = document.createElement("tundravox-face");
  element.bind(wam, face, Object.fromEntries(names.map((name) => [name, info[name].label])));
  return element;
}

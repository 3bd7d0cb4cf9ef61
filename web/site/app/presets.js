// The factory presets beside the knobs: the table the plug-in's preset files are made from
// (scripts/build-web writes it into factory-presets.js), each named in the page's language, its
// line of what it does shown below. Picking one sets both knobs as a drag does; once the knobs
// leave its values, the list shows its first line again.
import { factoryPresets } from "./factory-presets.js";

const words = {
  en: { label: "Preset", choose: "Choose a preset…" },
  zh: { label: "预设", choose: "选一个预设…" },
};

export class PresetPicker {
  // knobs: { chazi, shangtou } of knob.js; page: window.tundravoxPage, for its language.
  constructor(select, label, line, knobs, page) {
    Object.assign(this, { select, label, line, knobs, page });
    select.addEventListener("change", () => this.pick(factoryPresets[Number(select.value)]));
    document.addEventListener("tundravox-language", () => this.fill());
    this.fill();
  }

  fill() {
    const language = this.page.language;
    this.label.textContent = words[language].label;
    const options = [new Option(words[language].choose, "")];
    factoryPresets.forEach((preset, index) => {
      const number = String(index + 1).padStart(2, "0");
      options.push(new Option(`${number} ${language === "zh" ? preset.zh : preset.en}`, String(index)));
    });
    this.select.replaceChildren(...options);
    this.follow();
  }

  pick(preset) {
    if (preset === undefined) return;
    this.knobs.chazi.setValue(preset.chazi);
    this.knobs.shangtou.setValue(preset.shangtou);
    this.follow();
  }

  // Shows the preset the knobs stand at, or the first line when they stand at none.
  follow() {
    const { chazi, shangtou } = this.knobs;
    const index = factoryPresets.findIndex((preset) => preset.chazi === chazi.value && preset.shangtou === shangtou.value);
    this.select.value = index < 0 ? "" : String(index);
    const preset = factoryPresets[index];
    this.line.textContent = preset === undefined ? "" : this.page.language === "zh" ? preset.zhLine : preset.enLine;
  }
}

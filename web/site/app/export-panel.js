// The page's export: what it will render (channels, rate and length, shown beside the button),
// the render in its own worker with its progress, Cancel, and the download.
import { ExportJob } from "./exporter.js";
import { formatTime } from "./transport.js";

// The demo voice exports at its own rate, whatever the device plays at.
const demoRate = 48000;
export const demoSeconds = 6;
const tailSeconds = 1.5;

const $ = (id) => document.getElementById(id);

export class ExportPanel {
  // source(): { kind: "demo", "file" or "microphone", file: the opened file or null };
  // knobValue(name): a knob's raw value.
  constructor(engine, source, knobValue) {
    this.engine = engine;
    this.source = source;
    this.knobValue = knobValue;
    this.job = null;
    $("export").addEventListener("click", () => this.run());
    $("cancel-export").addEventListener("click", () => this.job?.cancel());
  }

  // What an export of the source would be, or null: the demo at its own 48 kHz, a file at its own rate.
  facts() {
    const { kind, file } = this.source();
    if (kind === "demo") return { name: "demo-voice", sampleRate: demoRate, channels: 2, frames: demoRate * demoSeconds };
    return kind === "file" ? file : null;
  }

  // The channels, rate and length the export will have, in the page's language.
  showInfo() {
    const info = $("export-info");
    const facts = this.facts();
    info.hidden = facts === null;
    if (facts === null) return;
    const length = formatTime(facts.frames / facts.sampleRate + tailSeconds);
    const channels = window.tundravoxPage.say(facts.channels === 1 ? "mono" : "stereo");
    info.textContent = window.tundravoxPage.say("exportInfo", { channels, rate: facts.sampleRate, length });
  }

  async run() {
    const { say, showError, clearError } = window.tundravoxPage;
    clearError();
    const { kind } = this.source();
    if (kind === "microphone") {
      showError("noExportMicrophone");
      return;
    }
    let source = this.facts();
    if (source === null) {
      showError("noFile");
      return;
    }
    if (kind === "demo") source = { ...source, export: { channels: this.engine.demoVoice(demoRate, demoSeconds) } };
    const progress = $("export-progress");
    const status = $("export-status");
    const settings = { chazi: this.knobValue("chazi"), shangtou: this.knobValue("shangtou"), tail: tailSeconds };
    this.job = new ExportJob(this.engine.module, source, settings, $("format").value, (fraction) => {
      progress.value = fraction;
      status.textContent = say("exporting", { percent: Math.floor(fraction * 100) });
    });
    $("export").hidden = true;
    $("cancel-export").hidden = false;
    progress.hidden = false;
    try {
      const wav = await this.job.done;
      if (wav === null) {
        status.textContent = say("exportCancelled");
        return;
      }
      const name = `${source.name}-tundravox.wav`;
      download(wav, name);
      status.textContent = say("exported", { name });
    } catch (error) {
      showError("exportFailed", { message: error.message });
      status.textContent = "";
    } finally {
      this.job = null;
      $("export").hidden = false;
      $("cancel-export").hidden = true;
      progress.hidden = true;
    }
  }
}

function download(blob, name) {
  const url = URL.createObjectURL(blob);
  const link = document.createElement("a");
  link.href = url;
  link.download = name;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 60000);
}

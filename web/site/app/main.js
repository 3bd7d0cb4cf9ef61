// The page: the face and its knobs, the sources, the live effect, export and the two languages.
import { loadEngine, publishApi } from "./engine-loader.js";
import { demoSeconds, ExportPanel } from "./export-panel.js";
import { FaceCanvas, iconOf, tickMs } from "./face.js";
import { FileProblem, openFileSource } from "./file-source.js";
import { followInput } from "./input-hints.js";
import { Knob } from "./knob.js";
import { createEffectNode } from "./live.js";
import { PresetPicker } from "./presets.js";
import { Transport } from "./transport.js";
import { version } from "./version.js";

const $ = (id) => document.getElementById(id);
const page = window.tundravoxPage;
const settings = window.tundravoxSettings;
const { say, showError, clearError, showNotice, clearNotices } = page;
const state = {
  source: "demo",
  file: null, // an opened file source (file-source.js)
  exportPanel: null,
  contextReady: null, // a promise of the context, once asked for
  context: null,
  node: null,
  analyser: null,
  transport: null,
  playBuffer: null, // the source's AudioBuffer once the transport has played it
  knobs: {},
  presets: null, // the PresetPicker beside the knobs
  face: null, // the FaceCanvas
  faceLook: null, // shows the knobs' values and highlights now
  // The highest input peak (dBFS) the worklet sent since the face's last tick.
  peakDb: -120,
};

// What the fixed texts cannot say: the play button's state, the version and the knobs' names.
function applyLanguage() {
  $("play").textContent = say(state.transport?.active ? "pause" : "play");
  $("seek").setAttribute("aria-label", say("position"));
  $("version").textContent = say("version", { version });
  if (state.exportPanel !== null) state.exportPanel.showInfo();
  for (const [name, knob] of Object.entries(state.knobs)) knob.element.setAttribute("aria-label", say(`${name}Name`));
}

function knobValue(name) {
  return state.knobs[name] ? state.knobs[name].value : 0;
}

// The audio graph, made once at the first gesture that needs it: effect, meter, speakers.
function ensureContext(engine) {
  if (state.contextReady === null) {
    state.contextReady = (async () => {
      const context = new AudioContext({ latencyHint: "interactive" });
      const node = await createEffectNode(context, engine.module, {
        chazi: knobValue("chazi"),
        shangtou: knobValue("shangtou"),
        bypass: $("bypass").checked ? 1 : 0,
      });
      page.effectNode = node; // for scripts and tests: the knobs' and the bypass's parameters
      node.port.onmessage = ({ data }) => {
        state.peakDb = Math.max(state.peakDb, data);
      };
      state.analyser = new AnalyserNode(context, { fftSize: 1024 });
      node.connect(state.analyser);
      node.connect(context.destination);
      state.context = context;
      state.node = node;
      // Knobs turned while the worklet loaded.
      setParameter("chazi", knobValue("chazi"));
      setParameter("shangtou", knobValue("shangtou"));
      setParameter("bypass", $("bypass").checked ? 1 : 0);
      runMeter();
      return context;
    })();
  }
  return state.contextReady.then(async (context) => {
    if (context.state !== "running") await context.resume();
    return context;
  });
}

function setParameter(name, value) {
  if (state.node !== null) state.node.parameters.get(name).setValueAtTime(value, state.context.currentTime);
}

// Output peak in dBFS, from -60 to 0, drawn as the bar's width.
function runMeter() {
  const samples = new Float32Array(state.analyser.fftSize);
  let shown = -60;
  const frame = () => {
    state.analyser.getFloatTimeDomainData(samples);
    let peak = 0;
    for (const s of samples) peak = Math.max(peak, Math.abs(s));
    const db = Math.max(-60, 20 * Math.log10(Math.max(peak, 1e-6)));
    shown = db > shown ? db : Math.max(db, shown - 1.5);
    const bar = $("meter-bar");
    bar.style.setProperty("--meter-width", `${bar.parentElement.clientWidth}px`);
    bar.style.width = `${((shown + 60) / 60) * 100}%`;
    requestAnimationFrame(frame);
  };
  requestAnimationFrame(frame);
}

// The face at the plug-in's tick: the animation follows the input level, and the knobs are
// painted as soon as they change.
function showFace() {
  const { face } = state.face;
  const look = () => {
    const { chazi, shangtou } = state.knobs;
    face.setKnobs(chazi.value, shangtou.value, chazi.highlighted, shangtou.highlighted);
  };
  look();
  state.face.draw();
  $("icon").href = iconOf(state.face.canvas);
  state.faceLook = () => {
    look();
    state.face.draw();
  };
  setInterval(() => {
    look();
    face.tick(state.peakDb);
    state.peakDb = -120;
    state.face.draw();
  }, tickMs);
}

function sourceChannels(engine, sampleRate) {
  if (state.source === "demo") return { name: "demo-voice", channels: engine.demoVoice(sampleRate, demoSeconds), sampleRate };
  return state.file;
}

// What the transport plays, made at each start: the live microphone, or the demo voice or the
// file into the effect.
async function openSource(engine) {
  clearError();
  const context = await ensureContext(engine);
  if (state.source === "microphone") {
    let stream;
    try {
      stream = await navigator.mediaDevices.getUserMedia({
        audio: { echoCancellation: false, noiseSuppression: false, autoGainControl: false },
      });
    } catch (error) {
      if (error.name === "NotAllowedError" || error.name === "SecurityError") showError("microphoneRefused");
      else if (error.name === "NotFoundError") showError("microphoneMissing");
      else showError("microphoneFailed", { message: error.message });
      return null;
    }
    const node = context.createMediaStreamSource(stream);
    node.connect(state.node);
    return {
      stop() {
        node.disconnect();
        stream.getTracks().forEach((track) => track.stop());
      },
    };
  }
  if (state.playBuffer === null) {
    const source = sourceChannels(engine, context.sampleRate);
    if (source === null) {
      showError("noFile");
      return null;
    }
    let buffer = source.buffer;
    if (buffer === undefined) {
      buffer = context.createBuffer(source.channels.length, source.channels[0].length, context.sampleRate);
      source.channels.forEach((channel, ch) => buffer.copyToChannel(channel, ch));
    }
    state.playBuffer = buffer;
  }
  return { context, destination: state.node, buffer: state.playBuffer };
}

// The transport's length for the source: seconds, or null where there is none to show.
function sourceLength() {
  if (state.source === "demo") return demoSeconds;
  if (state.source === "file" && state.file !== null) return state.file.frames / state.file.sampleRate;
  return null;
}

// A file at its own rate (playback resamples it to the device's), with what reading it says.
async function openFile(engine, file) {
  clearError();
  clearNotices();
  const status = $("file-status");
  const progress = $("file-progress");
  progress.hidden = false;
  let opened;
  try {
    opened = await openFileSource(file, (fraction) => {
      if (fraction === null) {
        progress.removeAttribute("value");
        status.textContent = say("decoding", { name: file.name });
      } else {
        progress.value = fraction;
        status.textContent = say("reading", { name: file.name, percent: Math.floor(fraction * 100) });
      }
    });
  } catch (error) {
    if (error instanceof FileProblem) showError(error.key, error.values);
    else showError("cannotOpen", { name: file.name, message: error.message });
    return;
  } finally {
    progress.hidden = true;
    status.textContent = "";
  }
  state.file = opened;
  $("file-name").textContent = file.name;
  selectSource("file");
  await state.transport.start();
  for (const [key, values] of opened.notices) showNotice(key, values);
}

function selectSource(source) {
  state.source = source;
  state.playBuffer = null;
  state.transport.load(sourceLength());
  document.querySelector(`input[name=source][value=${source}]`).checked = true;
  $("file-zone").hidden = source !== "file";
  $("microphone-note").hidden = source !== "microphone";
  $("export").disabled = source === "microphone";
  if (state.exportPanel !== null) state.exportPanel.showInfo();
}

async function start() {
  document.addEventListener("tundravox-language", applyLanguage);
  followInput(document.querySelector(".hint"));
  applyLanguage();
  if (page.unsupported !== null) return;

  const enginePromise = loadEngine();
  publishApi(enginePromise);
  let engine;
  try {
    engine = await enginePromise;
    state.face = new FaceCanvas(engine.exports, $("stage"));
  } catch (error) {
    showError("engineFailed", { message: error.message });
    return;
  }

  for (const name of ["chazi", "shangtou"]) {
    state.knobs[name] = new Knob(
      $(`knob-${name}`),
      engine.exports,
      (value) => {
        setParameter(name, value);
        settings.set(name, value);
        state.faceLook();
        if (state.presets !== null) state.presets.follow();
      },
      () => state.faceLook(),
    );
    state.knobs[name].setValue(settings.get(name) ?? 0, false);
  }
  $("bypass").checked = settings.get("bypass") ?? false;
  state.presets = new PresetPicker($("preset"), $("preset-label"), $("preset-line"), state.knobs, page);
  showFace();
  applyLanguage();

  state.transport = new Transport(
    { play: $("play"), stop: $("stop"), bar: $("seek"), time: $("time"), loop: $("loop") },
    {
      open: () => openSource(engine),
      onChange: applyLanguage,
      onError: (error) => showError("playFailed", { message: error.message }),
    },
  );
  document.querySelectorAll("input[name=source]").forEach((input) =>
    input.addEventListener("change", () => selectSource(input.value)),
  );
  $("bypass").addEventListener("change", () => {
    setParameter("bypass", $("bypass").checked ? 1 : 0);
    settings.set("bypass", $("bypass").checked);
  });
  $("reset").addEventListener("click", () => {
    for (const knob of Object.values(state.knobs)) knob.setValue(0);
    $("bypass").checked = false;
    setParameter("bypass", 0);
    settings.clear();
    page.language = page.browserLanguage;
    page.applyLanguage();
  });
  $("file").addEventListener("change", () => {
    if ($("file").files.length > 0) openFile(engine, $("file").files[0]);
  });
  document.addEventListener("dragover", (event) => event.preventDefault());
  document.addEventListener("drop", (event) => {
    event.preventDefault();
    if (event.dataTransfer.files.length > 0) openFile(engine, event.dataTransfer.files[0]);
  });
  state.exportPanel = new ExportPanel(engine, () => ({ kind: state.source, file: state.file }), knobValue);
  selectSource("demo");
  document.body.classList.add("ready");
}

start();

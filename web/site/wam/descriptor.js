// What a WAM host reads of the effect before it makes a node.
import { apiVersion } from "./sdk/index.js";
import { version, website } from "../app/version.js";
import { moduleId } from "./parameters.js";

export const descriptor = {
  identifier: moduleId,
  name: "Quorvane Tundravox",
  vendor: "ORVEN SOL",
  description: "A vocal effect: chazi colours the voice, shangtou makes it wobble and echo.",
  version,
  apiVersion,
  // The face as its own painters paint it, made when the site is built.
  thumbnail: new URL("./thumbnail.png", import.meta.url).href,
  keywords: ["vocal", "voice", "effect", "saturation", "character", "wobble", "echo", "delay"],
  isInstrument: false,
  website,
  hasAudioInput: true,
  hasAudioOutput: true,
  hasAutomationInput: true,
  hasAutomationOutput: false,
  hasMidiInput: false,
  hasMidiOutput: false,
  hasMpeInput: false,
  hasMpeOutput: false,
  hasOscInput: false,
  hasOscOutput: false,
  hasSysexInput: false,
  hasSysexOutput: false,
};

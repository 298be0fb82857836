// The design model, which only this module holds. As a window does, the
// page hands it what was typed and calls one operation at a time through
// `call`, which remembers each operation twice: for the analysis worker's
// copy of the model, which repeats them, and for the browser's storage, from
// which a reload repeats them (keep.js). Whatever the model says comes back
// as JSON texts; `state` and `captions` are read here and imported by the
// modules that show them, which never assign them.

let wizard = null;
let calculating = null;
// The captions that never change: the wires, the capacitor kinds, the
// typed inputs' meanings by their names in the registry, the drawing's
// layout, the design files' ending.
export let captions = null;
// Everything the steps showed at the last readState(): every field's text,
// the choices, which controls are enabled or shown.
export let state = null;
// The name of the file the design was opened from; empty for a new design.
export let designName = "";
// The operations since the worker last heard of the model, in order.
let ops = [];

// The calculating program loaded and a model made. Throws where the program
// cannot be loaded.
export async function loadModel() {
  const { default: CoilModule } = await import("./coilweb.js");
  const module = await CoilModule();
  calculating = module;
  wizard = new module.Wizard();
  captions = JSON.parse(module.Wizard.captions());
}

// An operation on the model, remembered for the worker's copy and for the
// browser's storage, from which a reload repeats them.
export function call(name, ...args) {
  const result = wizard[name](...args);
  ops.push([name, ...args]);
  remember(name, args, result);
  return result;
}

// Every operation since the design was started or opened: repeated in order
// they bring the model back exactly as it was. A design opened is kept as
// the text it is saved as, which opens as the same design.
export let journal = [];
function remember(name, args, result) {
  if (name === "open") {
    if (!JSON.parse(result).problem) journal = [["open", wizard.designFile()]];
    return;
  }
  if (name === "reset") {
    journal = [];
    return;
  }
  const last = journal[journal.length - 1];
  // Typing again into the same field: only the last text counts.
  if (name === "type" && last && last[0] === "type" && last[1] === args[0]) journal.pop();
  journal.push([name, ...args]);
}

// The journal shortened to the design's file, which opens as the same
// design: for a journal grown too long to keep. The file's text.
export function journalAsFile() {
  const file = wizard.designFile();
  journal = [["open", file]];
  return file;
}

// The operations since the last time they were taken, in order, for the
// worker to repeat them (or for nobody, where the analysis runs here).
export function takeOps() {
  const sent = ops;
  ops = [];
  return sent;
}

export function nameDesign(name) {
  designName = name;
}

// The model's state read anew.
export function readState() {
  state = JSON.parse(wizard.state());
  return state;
}

// What the model answers without changing: the design file's text, the
// analysis (on the page's own thread, where no worker runs it) and the
// printed sheet's content, each as JSON.
export const designFile = () => wizard.designFile();
export const analysisJson = () => wizard.analysis();
export const reportJson = (firstTemplatePage) => wizard.report(firstTemplatePage);
// The assistant's fields as it opens, from the design as it stands; and its
// search on the page's own thread, where no worker runs it.
export const assistantFields = () => wizard.assistantFields();
export const suggestHere = (fields, progress) => calculating.suggest(fields, progress);

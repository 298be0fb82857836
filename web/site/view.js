// The page as a view of the model: its own texts, and the design's texts
// and states in the steps' fields and controls. A user's operation goes
// through `run`: the fields in, the operation, the model's texts back.
import { $ } from "./dom.js";
import { desktop, page, fill } from "./texts.js";
import { call, readState, state } from "./model.js";
import { showProblem, showStepProblem } from "./messages.js";
import { showDrawing } from "./drawing.js";
import { keepDesign } from "./keep.js";

const texts = { desktop, page };
const textAt = (path) => path.split(".").reduce((o, k) => (o ? o[k] : undefined), texts);

// The page's own texts where its elements name them (data-text, data-title,
// data-name).
export function putTexts() {
  document.documentElement.lang = page.lang;
  for (const element of document.querySelectorAll("[data-text]")) element.textContent = textAt(element.dataset.text);
  for (const element of document.querySelectorAll("[data-title]")) element.title = textAt(element.dataset.title);
  for (const element of document.querySelectorAll("[data-name]"))
    element.setAttribute("aria-label", textAt(element.dataset.name));
  const forum = $("forum");
  forum.textContent = desktop.intro.forum;
  forum.href = desktop.intro.forum;
  // Until the calculating program has loaded the start button can do
  // nothing, and says why.
  $("start").textContent = fill(page.startLoading, page.start);
}

// The fields that show the model's texts, each named by its data-field.
export function fields() {
  return document.querySelectorAll("[data-field]");
}

// Every field shows the model's text, every control its state; a field is
// rewritten only where its text differs, so that typing is never disturbed.
export function showDesign() {
  readState();
  for (const field of fields()) {
    const text = textForBox(field, state.fields[field.dataset.field]);
    if (field.value !== text) field.value = text;
  }
  $("WW").hidden = !state.wireDiameterShown;
  for (const [i, option] of document.querySelectorAll("#wires input").entries()) option.checked = state.wire === i;
  $("form1-next").disabled = !state.secondaryNext;

  $("Text1").hidden = !state.sphereDiameterShown;
  $("Text2").hidden = !state.areaShown;
  $("way-sphere").checked = state.way === 0;
  $("way-area").checked = state.way === 1;
  $("form2-next").disabled = !state.topLoadNext;

  $("instruction").textContent = state.instruction;
  // While the instruction sends the user to the kinds (to its right), a
  // narrow screen, which shows them below, says so (the style sheet shows
  // the line only there).
  $("kinds-below").hidden = !state.kindsEnabled;
  $("kinds-frame").disabled = !state.kindsEnabled;
  for (const option of document.querySelectorAll("#kinds input"))
    option.checked = state.kind === Number(option.value);
  $("form3-next").hidden = !state.bankNext;
  $("form6-analysis").disabled = !state.analysisAvailable;

  showDrawing();
  keepDesign();
}

// A box of several lines shows line breaks as the platform writes them.
function textForBox(field, text) {
  return field.tagName === "TEXTAREA" ? text.replace(/\r\n/g, "\n") : text;
}

// Copies what the fields hold into the model where it differs, before an
// operation, as a window does.
export function copyFieldsIn() {
  for (const field of fields()) {
    const text = field.tagName === "TEXTAREA" ? null : field.value;
    if (text !== null && text !== state.fields[field.dataset.field]) call("type", field.dataset.field, text);
  }
}

// A user's operation: the fields in, the operation, the texts back, and the
// model's message in a dialog when it refused, as a window shows it, and
// again under the fields it names, which are marked until the next
// operation or an edit of one of them. `step` is the section whose button
// ran it: its own fields come first. True when it went through.
export function run(operation, step) {
  copyFieldsIn();
  const refused = operation();
  showDesign();
  showStepProblem(refused, step);
  if (refused) showProblem(desktop.problems.calculate, refused);
  return !refused;
}

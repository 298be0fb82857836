// A message about a field, at that field: a step's message under the fields
// it names, the analysis's under the input it is about; and the dialog in
// which a window shows a step's message.
import { $ } from "./dom.js";
import { kSteps } from "./sections.js";

// `message` (an element) shown right under the first of `fields`, each of
// them marked as wrong (aria-invalid, a red border) and described by it; the
// marks of its earlier fields gone. No field, or the message hidden: only
// the marks gone.
export function showAtFields(message, fields) {
  for (const marked of document.querySelectorAll(`[aria-describedby="${message.id}"]`)) {
    marked.removeAttribute("aria-invalid");
    marked.removeAttribute("aria-describedby");
  }
  if (message.hidden || fields.length === 0) return;
  for (const field of fields) {
    field.setAttribute("aria-invalid", "true");
    field.setAttribute("aria-describedby", message.id);
  }
  // Under the field's row: a labelled field's label, else the field.
  const row = fields[0].closest(".fields > label, .result-row > label") || fields[0];
  if (row.nextElementSibling !== message) row.after(message);
}

const shown = (element) => element.getClientRects().length > 0;

// The steps' fields a message can name, each with the names it goes by: its
// label's words or its own, or for a choice its frame's title.
function namedFields() {
  const named = [];
  for (const id of kSteps)
    for (const field of $(id).querySelectorAll("input[data-field]")) {
      const label = field.closest("label");
      const caption = label && label.querySelector("span");
      named.push([field, [field.getAttribute("aria-label"), caption && caption.textContent].filter(Boolean)]);
    }
  named.push([$("wires"), [$("wires-legend").textContent]]);
  named.push([$("kinds"), [$("kinds-legend").textContent]]);
  return named.filter(([field]) => shown(field));
}

// The fields a step's message names in quotes (“(D)次级直径”), in its
// order: a field named so, or whose name goes on with its unit ("(D)次级直径
// (cm)"); else one whose name the quoted words end with ("自定义漆包线外径").
function fieldsNamedIn(message) {
  const candidates = namedFields();
  const found = [];
  for (const [, quoted] of message.matchAll(/“([^”]+)”/g)) {
    const whole = (name) => name === quoted || (name.startsWith(quoted) && "(（:：".includes(name[quoted.length]));
    let fields = candidates.filter(([, names]) => names.some(whole));
    if (fields.length === 0) fields = candidates.filter(([, names]) => names.some((name) => quoted.endsWith(name)));
    for (const [field] of fields) if (!found.includes(field)) found.push(field);
  }
  return found;
}

export function showStepProblem(message, step) {
  const box = $("StepProblem");
  const fields = message ? fieldsNamedIn(message) : [];
  if (step) fields.sort((a, b) => Number(!$(step).contains(a)) - Number(!$(step).contains(b)));
  box.textContent = message;
  box.hidden = fields.length === 0;
  showAtFields(box, fields);
}

export function showProblem(title, message) {
  $("problem-title").textContent = title;
  $("problem-text").textContent = message;
  const dialog = $("problem");
  if (!dialog.open) dialog.showModal();
  $("problem-ok").focus();
}

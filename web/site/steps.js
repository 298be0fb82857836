// The steps' own controls: the wire and capacitor kind choices, typing into
// the fields, and the buttons that run a step's operation and go on to the
// next step, as the windows' buttons do.
import { $ } from "./dom.js";
import { call, captions } from "./model.js";
import { analyse } from "./analysis.js";
import { showStepProblem } from "./messages.js";
import { reach } from "./sections.js";
import { fields, run, showDesign } from "./view.js";

const kKindPictures = ["cap_ceramic.jpg", "cap_cbb81.jpg", "cap_cbb22.jpg", "cap_mkph.jpg", "cap_joke.jpg"];

// The choices the model captions: the wires and the capacitor kinds.
export function buildChoices() {
  const wires = $("wires");
  captions.wires.forEach((caption, i) => {
    const label = document.createElement("label");
    label.className = "choice";
    const input = document.createElement("input");
    input.type = "radio";
    input.name = "wire";
    input.value = i;
    input.id = `wire-${i}`;
    input.addEventListener("click", () => run(() => (call("chooseWire", i), "")));
    const span = document.createElement("span");
    span.textContent = caption;
    label.append(input, span);
    wires.append(label);
  });
  const kinds = $("kinds");
  captions.kinds.forEach((caption, i) => {
    const kind = captions.firstKind + i;
    const label = document.createElement("label");
    label.className = "kind";
    const img = document.createElement("img");
    img.src = kKindPictures[i];
    img.alt = "";
    img.loading = "lazy";
    const input = document.createElement("input");
    input.type = "radio";
    input.name = "kind";
    input.value = kind;
    input.id = `kind-${kind}`;
    // Every click counts, also on the kind already chosen: the rating is
    // taken from its field at that moment.
    input.addEventListener("click", () => run(() => call("chooseKind", kind), "form3"));
    const span = document.createElement("span");
    span.textContent = caption;
    const line = document.createElement("span");
    line.className = "choice";
    line.append(input, span);
    label.append(img, line);
    kinds.append(label);
  });
}

// Every field hands the model what is typed, as it is typed; a construction's
// field of the analysis is followed by the figures, a step's by its texts.
export function bindFields() {
  for (const field of fields()) {
    field.maxLength = 32767;
    field.spellcheck = false;
    field.autocomplete = "off";
    const construction = field.closest("#analysis") !== null;
    field.addEventListener("input", () => {
      const text = field.tagName === "TEXTAREA" ? field.value.replace(/\n/g, "\r\n") : field.value;
      call("type", field.dataset.field, text);
      if (construction) analyse();
      else showDesign();
      // A step's message is about what was typed before.
      if (field.getAttribute("aria-describedby") === "StepProblem") showStepProblem("");
    });
    // A click into a field that still shows its prompt empties it.
    if (field.dataset.prompt)
      field.addEventListener("click", () => run(() => (call("clickInto", field.dataset.field), "")));
  }
}

// The steps' buttons.
export function bindButtons() {
  $("start").addEventListener("click", () => reach("form1"));
  $("form1-calculate").addEventListener("click", () => run(() => call("calculateSecondary"), "form1"));
  $("form1-next").addEventListener("click", () => reach("form2"));
  $("way-sphere").addEventListener("click", () => run(() => (call("chooseWay", 0), "")));
  $("way-area").addEventListener("click", () => run(() => (call("chooseWay", 1), "")));
  $("form2-calculate").addEventListener("click", () => run(() => call("calculateTopLoad"), "form2"));
  $("form2-next").addEventListener("click", () => reach("form3"));
  $("form2-back").addEventListener("click", () => reach("form1"));
  $("form3-confirm").addEventListener("click", () => run(() => (call("confirmBank"), "")));
  $("form3-reset").addEventListener("click", () => run(() => (call("resetBank"), "")));
  $("form3-next").addEventListener("click", () => {
    if (run(() => call("goOnToSheet"), "form3")) reach("form6");
  });
  $("form6-next").addEventListener("click", () => {
    // A fault of the drawing is told in its closing message.
    run(() => (call("openDrawing"), ""));
    reach("form4");
  });
  $("form6-restart").addEventListener("click", () => {
    run(() => (call("restart"), ""));
    reach("form1");
  });
}

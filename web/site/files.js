// Design files: saved to the browser's downloads, opened from a file chosen,
// dropped on the page or asked for with Ctrl+O, as the windows save and open
// them; an opened design comes back at the step it had reached.
import { $ } from "./dom.js";
import { desktop, page, fill } from "./texts.js";
import { call, captions, designFile, designName, nameDesign } from "./model.js";
import { showProblem, showStepProblem } from "./messages.js";
import { comeBackTo, kStepSections } from "./sections.js";
import { copyFieldsIn, showDesign } from "./view.js";

const kLargestDesignFile = 1 << 20;

function fileName() {
  return designName || page.designName + captions.suffix;
}

// The design as a file among the browser's downloads, under the name it was
// opened by, else the page's name for a design.
function saveDesign() {
  copyFieldsIn();
  const blob = new Blob([designFile()], { type: "application/json" });
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = fileName();
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

// A design file into the model, or the desktop's message of why it cannot be;
// a file too large to be a design is not read.
async function openFile(file) {
  if (file.size > kLargestDesignFile) {
    showProblem(desktop.problems.open, fill(desktop.problems.tooLarge, file.name, file.size));
    return;
  }
  let bytes;
  try {
    bytes = new Uint8Array(await file.arrayBuffer());
  } catch (error) {
    showProblem(desktop.problems.open, fill(desktop.problems.openFile, file.name, String(error.message || error)));
    return;
  }
  const opened = JSON.parse(call("open", bytes));
  if (opened.problem) {
    showProblem(desktop.problems.open, fill(desktop.problems.openFile, file.name, opened.problem));
    return;
  }
  showOpened(opened, file.name);
}

// A design the model has opened, under `name` (empty: a new design, saved
// under the page's name for one): the page at the step it had reached, with
// what that step refused.
export function showOpened(opened, name) {
  nameDesign(name);
  comeBackTo(opened.reached);
  showDesign();
  // What the step it came back at refused, as its button would have told it.
  showStepProblem(opened.refusal, kStepSections[opened.reached]);
  if (opened.refusal) showProblem(desktop.problems.calculate, opened.refusal);
}

// Saving and opening: the buttons, Ctrl+S and Ctrl+O, and a file dropped.
export function bindFiles() {
  $("save").addEventListener("click", saveDesign);
  $("open").addEventListener("click", () => $("open-file").click());
  $("open-file").addEventListener("change", (event) => {
    const file = event.target.files[0];
    event.target.value = "";
    if (file) openFile(file);
  });
  document.addEventListener("keydown", (event) => {
    if (!(event.ctrlKey || event.metaKey) || event.altKey) return;
    const key = event.key.toLowerCase();
    if (key === "s") {
      event.preventDefault();
      saveDesign();
    } else if (key === "o") {
      event.preventDefault();
      $("open-file").click();
    }
  });
  // A design file dropped anywhere on the page opens.
  document.addEventListener("dragover", (event) => {
    if (event.dataTransfer && [...event.dataTransfer.types].includes("Files")) event.preventDefault();
  });
  document.addEventListener("drop", (event) => {
    const file = event.dataTransfer && event.dataTransfer.files[0];
    if (!file) return;
    event.preventDefault();
    openFile(file);
  });
}

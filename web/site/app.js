// The page: one more view over the design model. As a window does, a handler
// hands the model what was typed, calls one operation and writes the model's
// texts back; no number is worked out here. The field model's analysis runs
// in a worker that keeps a copy of the model by repeating every operation.
//
// Each module of the page is about one thing:
//   model.js     the model, which only it holds, and its journal of operations
//   keep.js      the design kept in the browser, brought back by a reload
//   sections.js  the steps' sections: which are shown, going on to one
//   view.js      the page's texts, the design's in the fields; a user's operation
//   messages.js  a message at the fields it names, and the message dialog
//   steps.js     the steps' choices, fields and buttons
//   drawing.js   the drawing with its dimensions
//   analysis.js  the analysis: its inputs, its worker, its card and plots
//   plot.js      a plot of the running coil as SVG
//   files.js     design files saved and opened
//   assistant.js the design assistant, with its own worker (assistant-worker.js)
//   sheet.js     the printed sheet
//   dom.js       making and finding elements
//   texts.js     every text the page adds; worker.js the analysis's worker
// This one starts them once the calculating program has loaded.
import { $ } from "./dom.js";
import { page, fill } from "./texts.js";
import { loadModel } from "./model.js";
import { restoreDesign } from "./keep.js";
import { reach } from "./sections.js";
import { putTexts, showDesign } from "./view.js";
import { bindButtons, bindFields, buildChoices } from "./steps.js";
import { buildDrawing } from "./drawing.js";
import { bindAnalysis, buildAnalysis, startWorker } from "./analysis.js";
import { bindFiles } from "./files.js";
import { bindAssistant, buildAssistant } from "./assistant.js";
import { bindPrinting } from "./sheet.js";

async function start() {
  // The texts first, the calculating program after: the page says what it
  // is doing while the module loads.
  putTexts();
  try {
    await loadModel();
  } catch (error) {
    $("status").textContent = fill(page.loadFailed, String(error && error.message ? error.message : error));
    $("start").textContent = page.start;
    $("start").removeAttribute("aria-busy");
    return;
  }
  buildChoices();
  buildAnalysis();
  buildDrawing();
  buildAssistant();
  bindFields();
  bindButtons();
  bindAnalysis();
  bindFiles();
  bindAssistant();
  bindPrinting();
  const reached = restoreDesign();
  showDesign();
  startWorker();
  reach("form1", false);
  for (const id of reached) reach(id, false);
  $("status").hidden = true;
  const startButton = $("start");
  startButton.textContent = page.start;
  startButton.disabled = false;
  startButton.removeAttribute("aria-busy");
  document.body.dataset.ready = "1";
  performance.mark("coilwizard-ready");
  if ("serviceWorker" in navigator)
    navigator.serviceWorker.register("sw.js").catch(() => {
      // Without it the page still works, only not offline.
    });
}

start();

// The analysis, below whichever step opened it: the inputs of how the coil
// is built and how it runs, and the field model's figures and plots, worked
// out in a worker that keeps a copy of the model by repeating every
// operation (worker.js), so that the solve never stalls typing.
import { $, element } from "./dom.js";
import { desktop } from "./texts.js";
import { analysisJson, call, captions, readState, state, takeOps } from "./model.js";
import { keepDesign } from "./keep.js";
import { showAtFields } from "./messages.js";
import { plotSvg } from "./plot.js";
import { copyFieldsIn } from "./view.js";

// The choices and labels the model gives: the top loads that can be
// fitted, each typed input's meaning, the transformers and the gaps.
export function buildAnalysis() {
  const topLoad = $("TopLoad");
  desktop.analysis.topLoads.forEach((name, i) => topLoad.append(new Option(name, i)));
  // A typed input of how the coil is built or runs is labelled with its
  // meaning, which the model gives by the input's name in the registry: the
  // name its field goes by.
  for (const input of $("analysis").querySelectorAll("input[data-field], input[data-operation]")) {
    const meaning = captions.meanings[input.dataset.field ?? input.dataset.operation];
    input.closest("label").querySelector("span").textContent = meaning + "：";
  }
  // The strike rail's and the room's fields are left blank where there is none.
  for (const input of $("place").querySelectorAll("input")) input.placeholder = desktop.analysis.none;
  captions.transformers.forEach((name, i) => $("Transformer").append(new Option(name, i)));
  captions.gaps.forEach((name, i) => $("Gap").append(new Option(name, i)));
}

// The inputs into the model as they change, each followed by the figures.
// A construction's typed field goes with the steps' fields (steps.js).
export function bindAnalysis() {
  $("analysis-open").addEventListener("click", openAnalysis);
  $("form6-analysis").addEventListener("click", openAnalysis);
  $("analysis-close").addEventListener("click", () => ($("analysis").hidden = true));
  $("TopLoad").addEventListener("change", () => {
    call("chooseFieldTopLoad", Number($("TopLoad").value));
    showConstruction();
    analyse();
  });
  $("PrimaryInPlace").addEventListener("change", () => {
    call("putPrimaryInPlace", $("PrimaryInPlace").checked);
    analyse();
  });
  // How the coil runs: switched on, then its inputs as the dialog's.
  $("Running").addEventListener("change", () => {
    call("setRunning", $("Running").checked);
    showConstruction();
    analyse();
  });
  for (const field of document.querySelectorAll("[data-operation]")) {
    field.maxLength = 32767;
    field.spellcheck = false;
    field.autocomplete = "off";
    field.addEventListener("input", () => {
      call("typeOperation", field.dataset.operation, field.value);
      analyse();
    });
  }
  for (const [id, operation] of [["Transformer", "chooseTransformer"], ["Gap", "chooseGap"]])
    $(id).addEventListener("change", () => {
      call(operation, Number($(id).value));
      showConstruction();
      analyse();
    });
}

// The worker; whether a question to it is out, and whether another waits
// for its answer; whether it failed, after which the analysis runs here.
let worker = null;
let asking = false;
let askAgain = false;
let workerFailed = false;

export function startWorker() {
  try {
    worker = new Worker("worker.js", { type: "module" });
  } catch {
    worker = null;
    return;
  }
  worker.addEventListener("message", (event) => {
    asking = false;
    showAnalysis(JSON.parse(event.data.analysis));
    if (askAgain) analyse();
  });
  // A browser that runs no module in a worker: the analysis runs here.
  worker.addEventListener("error", () => {
    workerFailed = true;
    asking = false;
    analyse();
  });
}

// The figures again, as the user types: one question at a time, the last
// answer wins; without a worker, here.
export function analyse() {
  if ($("analysis").hidden) return;
  keepDesign();
  if (!worker || workerFailed) {
    showAnalysis(JSON.parse(analysisJson()));
    takeOps();
    return;
  }
  if (asking) {
    askAgain = true;
    return;
  }
  askAgain = false;
  asking = true;
  worker.postMessage({ ops: takeOps() });
}

// While a construction or operation value cannot be used, the figures and
// plots of the last ones that could be, greyed under a line that says whose.
function showAnalysis(result) {
  const problem = $("ConstructionProblem");
  problem.textContent = result.problem ?? "";
  problem.hidden = result.problem === undefined;
  const field = result.problemField && $("analysis").querySelector(`[data-field="${result.problemField}"]`);
  showAtFields(problem, field ? [field] : []);
  $("StaleFigures").textContent = result.staleNote ?? "";
  $("StaleFigures").hidden = !result.stale;
  $("Plots").classList.toggle("stale", result.stale === true);
  const out = $("AnalysisText");
  out.classList.toggle("stale", result.stale === true);
  showView(out, result.view);
  const operationProblem = $("OperationProblem");
  operationProblem.textContent = result.operationProblem ?? "";
  operationProblem.hidden = result.operationProblem === undefined;
  const input = result.operationProblemInput
    && document.querySelector(`[data-operation="${result.operationProblemInput}"]`);
  showAtFields(operationProblem, input ? [input] : []);
  // As wide as the text beside it, so that a phone's labels stay readable.
  const width = Math.max(300, Math.min(720, out.clientWidth || 720));
  $("Plots").replaceChildren(...result.plots.map((plot) => plotSvg(plot, width)));
  out.dataset.ready = "1";
}

// The analysis as the library views it: the card in the order a coil is
// built, each row's reason beside its figure (under it on a phone), the
// warnings with the safety ones first, then every figure in detail, folded
// until asked for, and left as the user left it.
function showView(out, view) {
  const wasOpen = $("AnalysisDetails")?.open === true;
  out.replaceChildren();
  if (view.missing) out.append(element("p", "missing", view.missing));
  const card = element("div", "card");
  for (const group of view.card) {
    card.append(element("h3", "", group.title));
    for (const row of group.rows) {
      const line = element("div", `card-row ${row.state}`);
      line.append(
        element("span", "label", row.label + "："),
        element("b", "value", row.value + (row.unit ? " " + row.unit : "")),
        element("span", "reason", row.reason),
      );
      card.append(line);
    }
  }
  out.append(card);
  out.append(element("h3", "", captions.viewTitles.warnings));
  if (view.warnings.length === 0) out.append(element("p", "line", captions.viewTitles.none));
  view.warnings.forEach((text, i) =>
    out.append(element("p", i < view.safety_warnings ? "line safety" : "line", "· " + text)),
  );
  const details = element("details");
  details.id = "AnalysisDetails";
  details.open = wasOpen;
  details.append(element("summary", "", captions.viewTitles.details));
  for (const { label, value, indent } of view.details) {
    const p = element("p", indent === 0 ? "group" : "line");
    if (indent === 0) p.append(element("b", "", label));
    else {
      p.append(label);
      if (value) p.append("：", element("b", "", value));
    }
    details.append(p);
  }
  out.append(details);
}

// The inputs as the model has them, and which of them can be edited.
function showConstruction() {
  readState();
  for (const field of $("analysis").querySelectorAll("[data-field]")) {
    const text = state.fields[field.dataset.field];
    if (field.value !== text) field.value = text;
  }
  $("TopLoad").value = String(state.fieldTopLoad);
  // Only the inputs the top load fitted uses can be edited, as the model says.
  for (const [name, used] of Object.entries(state.constructionUses))
    $("analysis").querySelector(`[data-field="${name}"]`).disabled = !used;
  $("SphereDiameter").placeholder = state.stepSphere || desktop.analysis.stepSphere;
  $("PrimaryInPlace").checked = state.primaryInPlace;
  // How the coil runs: the defaults shown until it is switched on, and only
  // the inputs the chosen gap uses shown, as the model says.
  $("Running").checked = state.running;
  for (const field of document.querySelectorAll("[data-operation]")) {
    const text = state.operation[field.dataset.operation];
    if (field.value !== text) field.value = text;
    const used = state.operationUses[field.dataset.operation];
    field.disabled = !state.running || !used;
    field.closest("label").hidden = !used;
  }
  $("Transformer").value = String(state.operation.transformer);
  $("Gap").value = String(state.operation.gap);
  $("Transformer").disabled = !state.running;
  $("Gap").disabled = !state.running;
}

// The analysis shown, with what the steps' fields hold copied into the model
// first, and the page at it.
function openAnalysis() {
  copyFieldsIn();
  $("analysis").hidden = false;
  showConstruction();
  analyse();
  $("analysis").scrollIntoView({ behavior: "smooth", block: "start" });
}

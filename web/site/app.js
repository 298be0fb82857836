// The page: one more view over the design model. As a window does, a handler
// hands the model what was typed, calls one operation and writes the model's
// texts back; no number is worked out here. The field model's analysis runs
// in a worker that keeps a copy of the model by repeating every operation.
import { desktop, page, fill } from "./texts.js";

const texts = { desktop, page };
const $ = (id) => document.getElementById(id);
const textAt = (path) => path.split(".").reduce((o, k) => (o ? o[k] : undefined), texts);

const kStorageKey = "coilwizard.journal";
const kLargestDesignFile = 1 << 20;
const kKindPictures = ["cap_ceramic.jpg", "cap_cbb81.jpg", "cap_cbb22.jpg", "cap_mkph.jpg", "cap_joke.jpg"];

let wizard = null;
let captions = null;
let state = null;
let designName = "";
// The operations since the worker last heard of the model, in order.
let ops = [];

// An operation on the model, remembered for the worker's copy and for the
// browser's storage, from which a reload repeats them.
function call(name, ...args) {
  const result = wizard[name](...args);
  ops.push([name, ...args]);
  remember(name, args, result);
  return result;
}

// Every operation since the design was started or opened: repeated in order
// they bring the model back exactly as it was. A design opened is kept as
// the text it is saved as, which opens as the same design.
let journal = [];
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

// ---- Texts ----

function putTexts() {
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

// ---- Showing the design ----

function fields() {
  return document.querySelectorAll("[data-field]");
}

// Every field shows the model's text, every control its state; a field is
// rewritten only where its text differs, so that typing is never disturbed.
function showDesign() {
  state = JSON.parse(wizard.state());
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
function copyFieldsIn() {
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
function run(operation, step) {
  copyFieldsIn();
  const refused = operation();
  showDesign();
  showStepProblem(refused, step);
  if (refused) showProblem(desktop.problems.calculate, refused);
  return !refused;
}

// ---- A message about a field, at that field ----

// `message` (an element) shown right under the first of `fields`, each of
// them marked as wrong (aria-invalid, a red border) and described by it; the
// marks of its earlier fields gone. No field, or the message hidden: only
// the marks gone.
function showAtFields(message, fields) {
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

function showStepProblem(message, step) {
  const box = $("StepProblem");
  const fields = message ? fieldsNamedIn(message) : [];
  if (step) fields.sort((a, b) => Number(!$(step).contains(a)) - Number(!$(step).contains(b)));
  box.textContent = message;
  box.hidden = fields.length === 0;
  showAtFields(box, fields);
}

function showProblem(title, message) {
  $("problem-title").textContent = title;
  $("problem-text").textContent = message;
  const dialog = $("problem");
  if (!dialog.open) dialog.showModal();
  $("problem-ok").focus();
}

// ---- Steps ----

const kSteps = ["intro", "form1", "form2", "form3", "form6", "form4"];

function reach(id, scroll = true) {
  const section = $(id);
  section.hidden = false;
  if (scroll) section.scrollIntoView({ behavior: "smooth", block: "start" });
}

// The windows' sections by the model's names of the steps.
const kStepSections = { secondary: "form1", top_load: "form2", bank: "form3", sheet: "form6", drawing: "form4" };

// The steps' sections a design shows once it has reached `step`, as its
// buttons would have shown them: the first up to that step's.
function sectionsUpTo(step) {
  return kSteps.slice(1, Math.max(1, kSteps.indexOf(kStepSections[step])) + 1);
}

// An opened design comes back at the step it had reached: the sections up to
// it shown, the later ones hidden, and the page at it.
function comeBackTo(step) {
  const shown = sectionsUpTo(step);
  for (const id of kSteps.slice(2)) $(id).hidden = !shown.includes(id);
  $("analysis").hidden = true;
  reach(shown[shown.length - 1], shown.length > 1);
}

function buildChoices() {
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
  const topLoad = $("TopLoad");
  desktop.analysis.topLoads.forEach((name, i) => topLoad.append(new Option(name, i)));
  // A typed input of how the coil is built or runs is labelled with its
  // meaning, which the model gives by the input's name in the registry: the
  // name its field goes by.
  for (const input of $("analysis").querySelectorAll("input[data-field], input[data-operation]")) {
    const meaning = captions.meanings[input.dataset.field ?? input.dataset.operation];
    input.closest("label").querySelector("span").textContent = meaning + "：";
  }
  captions.transformers.forEach((name, i) => $("Transformer").append(new Option(name, i)));
  captions.gaps.forEach((name, i) => $("Gap").append(new Option(name, i)));
}

function bindFields() {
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

function bindButtons() {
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
  $("analysis-open").addEventListener("click", openAnalysis);
  $("form6-analysis").addEventListener("click", openAnalysis);
  $("analysis-close").addEventListener("click", () => ($("analysis").hidden = true));
  $("save").addEventListener("click", saveDesign);
  $("print").addEventListener("click", () => {
    buildSheet();
    window.print();
  });
  window.addEventListener("beforeprint", buildSheet);
  $("open").addEventListener("click", () => $("open-file").click());
  $("open-file").addEventListener("change", (event) => {
    const file = event.target.files[0];
    event.target.value = "";
    if (file) openFile(file);
  });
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

// ---- The drawing ----

const svgNS = "http://www.w3.org/2000/svg";
const kDimensions = ["DrawingOuterDiameter", "DrawingGap", "DrawingWire", "DrawingTurns", "DrawingInnerDiameter"];

function svg(name, attributes, parent) {
  const element = document.createElementNS(svgNS, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
  if (parent) parent.append(element);
  return element;
}

// The pictures, dimension lines and dimension fields where the window has
// them (in twips); each field shows what fits, and its whole text on a
// hover, a tap or the keyboard's focus. Each field takes a tap in a larger
// invisible area around it (see hitAreas).
const kDrawingBox = (d) => ({ left: 240, top: 0, right: d.window[2] - 60, bottom: 8520 });
function buildDrawing() {
  const d = captions.drawing;
  const { left, top, right, bottom } = kDrawingBox(d);
  const root = svg("svg", {
    viewBox: `${left} ${top} ${right - left} ${bottom - top}`,
    id: "drawing-svg",
    role: "img",
    "aria-label": desktop.form4.title,
  });
  for (const [name, file] of [["spiral", "spiral.gif"], ["section", "section.gif"]]) {
    const [x, y, w, h] = d[name];
    svg("image", { href: file, x, y, width: w, height: h, preserveAspectRatio: "none", "data-picture": name }, root);
  }
  for (const [x1, y1, x2, y2] of d.lines) svg("line", { x1, y1, x2, y2, class: "dimension-line" }, root);
  const groups = [];
  for (const name of kDimensions) {
    const [x, y, w, h] = d[name];
    const group = svg("g", { class: "dimension", tabindex: 0, "data-dimension": name, role: "button" }, root);
    svg("title", {}, group);
    svg("rect", { class: "hit" }, group);
    svg("rect", { class: "box", x, y, width: w, height: h }, group);
    const clip = svg("clipPath", { id: `clip-${name}` }, group);
    svg("rect", { x: x + 30, y, width: w - 60, height: h }, clip);
    svg("text", { x: x + 45, y: y + h / 2, "clip-path": `url(#clip-${name})`, "dominant-baseline": "central" }, group);
    group.addEventListener("click", (event) => showWhole(group, event));
    group.addEventListener("keydown", (event) => {
      if (event.key === "Enter" || event.key === " ") {
        event.preventDefault();
        showWhole(group, event);
      }
    });
    groups.push(group);
  }
  $("drawing").append(root);
  // The areas are as large as a finger needs at the drawing's smallest
  // width, which the style sheet sets; wider, they are larger still.
  const smallest = parseFloat(getComputedStyle(root).minWidth) || kSmallestDrawing;
  const areas = hitAreas(d, kTouchTarget * ((right - left) / smallest));
  for (const group of groups) {
    const area = areas[group.dataset.dimension];
    const hit = group.querySelector("rect.hit");
    for (const [key, value] of Object.entries({ x: area.left, y: area.top, width: area.right - area.left, height: area.bottom - area.top }))
      hit.setAttribute(key, value);
  }
  document.addEventListener("click", (event) => {
    if (!event.target.closest(".dimension")) $("value-popup").hidden = true;
  });
  // The pop-up stays by its field: scrolled away from it, it goes.
  $("drawing").addEventListener("scroll", () => ($("value-popup").hidden = true), { passive: true });
  window.addEventListener("resize", () => ($("value-popup").hidden = true));
}

// A finger's target, CSS pixels (as WCAG's target size asks), and the
// drawing's smallest width where the style sheet says none.
const kTouchTarget = 44;
const kSmallestDrawing = 560;

// Where each dimension field takes a tap, in twips: the field grown to at
// least `least` each way about its middle, within the drawing. Fields that
// stand close above one another (the wire, the turns and the inner
// diameter) share the space between them instead of overlapping: the
// boundary between two such areas starts half way between the fields and
// moves towards one where the other is still too small. The topmost and the
// lowest of such a column grow outwards as far as they need.
function hitAreas(d, least) {
  const frame = kDrawingBox(d);
  const areas = {};
  for (const name of kDimensions) {
    const [x, y, w, h] = d[name];
    const grow = (from, size, low, high) => {
      const extra = Math.max(0, least - size) / 2;
      let a = from - extra;
      let b = from + size + extra;
      if (a < low) [a, b] = [low, b + (low - a)];
      if (b > high) [a, b] = [a - (b - high), high];
      return [a, b];
    };
    const [left, right] = grow(x, w, frame.left, frame.right);
    const [top, bottom] = grow(y, h, frame.top, frame.bottom);
    areas[name] = { left, right, top, bottom, box: { top: y, bottom: y + h } };
  }
  const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
  // Columns of fields whose areas overlap, each from the top down.
  const order = kDimensions.map((name) => areas[name]).sort((a, b) => a.box.top - b.box.top);
  const columns = [];
  for (const area of order) {
    const column = columns.find((c) => overlap(c[c.length - 1], area));
    if (column) column.push(area);
    else columns.push([area]);
  }
  for (const column of columns) {
    if (column.length < 2) continue;
    // The boundaries, each within the gap between its two fields.
    const gaps = column.slice(1).map((below, i) => [column[i].box.bottom, below.box.top]);
    const cuts = gaps.map(([a, b]) => (a + b) / 2);
    for (let pass = 0; pass < column.length; ++pass)
      for (let i = 1; i + 1 < column.length; ++i) {
        // Half of what is missing each way, as far as the gap allows; the
        // rest the other way.
        const short = least - (cuts[i] - cuts[i - 1]);
        if (short <= 0) continue;
        const roomBelow = gaps[i][1] - cuts[i];
        const up = Math.min(short - Math.min(short / 2, roomBelow), cuts[i - 1] - gaps[i - 1][0]);
        cuts[i] += Math.min(short - up, roomBelow);
        cuts[i - 1] -= up;
      }
    column.forEach((area, i) => {
      if (i > 0) area.top = cuts[i - 1];
      if (i + 1 < column.length) area.bottom = cuts[i];
      if (i === 0) area.top = Math.max(frame.top, Math.min(area.top, area.bottom - least));
      if (i + 1 === column.length) area.bottom = Math.min(frame.bottom, Math.max(area.bottom, area.top + least));
    });
  }
  return areas;
}

function showDrawing() {
  const list = $("drawing-values");
  list.replaceChildren(...kDimensions.map((name) => element("li", "", state.fields[name])));
  for (const group of document.querySelectorAll("#drawing .dimension")) {
    const text = state.fields[group.dataset.dimension];
    group.querySelector("text").textContent = text;
    group.querySelector("title").textContent = text;
    group.setAttribute("aria-label", text);
  }
}

// The whole value by its field, where it hides no other field: under it,
// else above, to its left or to its right; where each of them would, the
// place that hides the least.
function showWhole(group, event) {
  const popup = $("value-popup");
  popup.textContent = state.fields[group.dataset.dimension];
  popup.style.left = "0px";
  popup.style.top = "0px";
  popup.hidden = false;
  const host = $("form4").getBoundingClientRect();
  const at = (r) => ({ left: r.left - host.left, top: r.top - host.top, right: r.right - host.left, bottom: r.bottom - host.top });
  const box = at(group.querySelector("rect.box").getBoundingClientRect());
  const others = [...document.querySelectorAll("#drawing .dimension")]
    .filter((g) => g !== group)
    .map((g) => at(g.querySelector("rect.box").getBoundingClientRect()));
  const width = popup.offsetWidth;
  const height = popup.offsetHeight;
  const gap = 4;
  const middle = (box.top + box.bottom) / 2 - height / 2;
  const places = [
    [box.left, box.bottom + gap],
    [box.left, box.top - gap - height],
    [box.left - gap - width, middle],
    [box.right + gap, middle],
  ];
  const hidden = ([x, y]) => {
    // Off the step's sides counts as hiding as much as it leaves out.
    let area = Math.max(0, -x) * height + Math.max(0, x + width - host.width) * height;
    for (const o of others)
      area += Math.max(0, Math.min(x + width, o.right) - Math.max(x, o.left))
        * Math.max(0, Math.min(y + height, o.bottom) - Math.max(y, o.top));
    return area;
  };
  let best = places[0];
  for (const place of places) {
    if (hidden(place) === 0) {
      best = place;
      break;
    }
    if (hidden(place) < hidden(best)) best = place;
  }
  popup.style.left = `${Math.max(0, Math.min(best[0], host.width - width))}px`;
  popup.style.top = `${best[1]}px`;
  event.stopPropagation();
}

// ---- The analysis, in the worker ----

let worker = null;
let asking = false;
let askAgain = false;
let workerFailed = false;

function startWorker() {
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
function analyse() {
  if ($("analysis").hidden) return;
  keepDesign();
  if (!worker || workerFailed) {
    showAnalysis(JSON.parse(wizard.analysis()));
    ops = [];
    return;
  }
  if (asking) {
    askAgain = true;
    return;
  }
  askAgain = false;
  asking = true;
  const sent = ops;
  ops = [];
  worker.postMessage({ ops: sent });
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

// A plot's plan as SVG, `width` units wide: each panel with its title, grid
// and trace, the notches dashed across them, the x axis under the last.
function plotSvg(plot, width) {
  const line = 14;
  const panelHeight = 120;
  const left = 44;
  const right = width - 10;
  const height = plot.panels.length * (panelHeight + 1.6 * line) + 2.6 * line;
  const root = svg("svg", { viewBox: `0 0 ${width} ${height}`, class: "plot", role: "img" });
  const xAt = (x) => left + ((right - left) * x) / plot.xMax;
  const colours = ["#c85a14", "#1e50aa"];
  plot.panels.forEach((panel, i) => {
    const top = i * (panelHeight + 1.6 * line) + 1.3 * line;
    const bottom = top + panelHeight;
    const yAt = (v) => bottom - ((bottom - top) * (v - panel.yMin)) / (panel.yMax - panel.yMin);
    svg("text", { x: left, y: top - 0.35 * line, class: "plot-title" }, root).textContent = panel.title;
    for (const [value, label] of panel.yTicks) {
      svg("line", { x1: left, x2: right, y1: yAt(value), y2: yAt(value), class: value === 0 ? "axis" : "grid" }, root);
      svg("text", { x: left - 4, y: yAt(value) + 4, "text-anchor": "end" }, root).textContent = label;
    }
    for (const [value] of plot.xTicks)
      svg("line", { x1: xAt(value), x2: xAt(value), y1: top, y2: bottom, class: "grid" }, root);
    svg("rect", { x: left, y: top, width: right - left, height: bottom - top, class: "frame" }, root);
    const points = [];
    for (let k = 0; k + 1 < panel.trace.length; k += 2)
      points.push(`${xAt(panel.trace[k]).toFixed(1)},${yAt(panel.trace[k + 1]).toFixed(1)}`);
    svg("polyline", { points: points.join(" "), fill: "none", stroke: colours[Math.min(i, 1)] }, root);
    for (const [value, label] of plot.notches) {
      svg("line", { x1: xAt(value), x2: xAt(value), y1: top, y2: bottom, class: "notch" }, root);
      if (i === 0) svg("text", { x: xAt(value) + 2, y: top + line * 0.8, class: "notch-label" }, root).textContent = label;
    }
  });
  const last = plot.panels.length * (panelHeight + 1.6 * line) - 0.3 * line;
  for (const [value, label] of plot.xTicks)
    svg("text", { x: xAt(value), y: last + line, "text-anchor": "middle" }, root).textContent = label;
  svg("text", { x: (left + right) / 2, y: last + 2.2 * line, "text-anchor": "middle" }, root).textContent = plot.xTitle;
  return root;
}

function showConstruction() {
  state = JSON.parse(wizard.state());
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

function openAnalysis() {
  copyFieldsIn();
  $("analysis").hidden = false;
  showConstruction();
  analyse();
  $("analysis").scrollIntoView({ behavior: "smooth", block: "start" });
}

// ---- Design files ----

function fileName() {
  return designName || page.designName + captions.suffix;
}

function saveDesign() {
  copyFieldsIn();
  const blob = new Blob([wizard.designFile()], { type: "application/json" });
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = fileName();
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}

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
  designName = file.name;
  comeBackTo(opened.reached);
  showDesign();
  // What the step it came back at refused, as its button would have told it.
  showStepProblem(opened.refusal, kStepSections[opened.reached]);
  if (opened.refusal) showProblem(desktop.problems.calculate, opened.refusal);
}

// The last design stays in the browser: a reload repeats its operations and
// shows the steps reached.
let keepTimer = 0;
function keepDesign() {
  clearTimeout(keepTimer);
  keepTimer = setTimeout(() => {
    const reached = kSteps.filter((id) => !$(id).hidden);
    let kept = JSON.stringify({ journal, reached, name: designName });
    // A journal grown too long for the storage keeps the design as a file
    // keeps it, which comes back at the step it had reached.
    if (kept.length > 2000000) {
      const file = wizard.designFile();
      journal = [["open", file]];
      kept = JSON.stringify({ journal, reached: sectionsUpTo(JSON.parse(file).reached), name: designName });
    }
    try {
      localStorage.setItem(kStorageKey, kept);
    } catch {
      // Storage full or refused: the design stays on the page.
    }
  }, 200);
}

// The page named how the coil runs by the design file's keys before it named
// it by the registry: a design it kept then comes back with each input under
// its name now, not left out.
const kEarlierOperationNames = {
  mains_frequency: "MainsFrequency",
  static_gaps: "StaticGaps",
  gap_spacing: "GapSpacing",
  breaks_per_second: "BreaksPerSecond",
  measured_bare_frequency: "MeasuredBareFrequency",
  winding_resistance: "WindingResistance",
  firing_phase: "FiringPhase",
};

function restoreDesign() {
  let kept = null;
  try {
    kept = JSON.parse(localStorage.getItem(kStorageKey) || "null");
  } catch {
    kept = null;
  }
  if (!kept || !Array.isArray(kept.journal)) return ["form1"];
  try {
    for (const [name, ...args] of kept.journal) {
      if (name === "typeOperation" && Object.hasOwn(kEarlierOperationNames, args[0]))
        args[0] = kEarlierOperationNames[args[0]];
      call(name, ...args);
    }
    designName = typeof kept.name === "string" ? kept.name : "";
    return Array.isArray(kept.reached) ? kept.reached.filter((id) => kSteps.includes(id)) : ["form1"];
  } catch {
    call("reset");
    return ["form1"];
  }
}

// ---- The printed sheet ----

function element(name, className, text) {
  const e = document.createElement(name);
  if (className) e.className = className;
  if (text !== undefined) e.textContent = text;
  return e;
}

function sheetDrawing(dimensions, note) {
  const figure = element("figure", "sheet-drawing");
  const copy = $("drawing-svg").cloneNode(true);
  copy.removeAttribute("id");
  const values = {
    DrawingOuterDiameter: dimensions.outer,
    DrawingGap: dimensions.gap,
    DrawingWire: dimensions.wire,
    DrawingTurns: dimensions.turns,
    DrawingInnerDiameter: dimensions.inner,
  };
  for (const group of copy.querySelectorAll(".dimension")) {
    const text = values[group.dataset.dimension];
    group.querySelector("text").textContent = text;
    group.querySelector("text").removeAttribute("clip-path");
    group.querySelector("title").remove();
    group.removeAttribute("tabindex");
    group.removeAttribute("role");
    group.removeAttribute("aria-label");
  }
  // Paper takes no taps.
  for (const element of copy.querySelectorAll("clipPath, rect.hit")) element.remove();
  figure.append(copy);
  if (note) figure.append(element("figcaption", "", note));
  return figure;
}

// On paper each dimension's whole text shows, in its box: the box grows as
// far as the text needs, to the right, or, beside the cross-section, to the
// left, as the desktop's printed sheet has it, and as high as the type
// needs, about its middle. Measured once the sheet is laid out (off screen,
// at the page's width), the text is held to the length measured, which the
// print's own rendering of the small type could otherwise change.
const kTextPadding = 45;
function fitSheetDimensions(drawing) {
  for (const group of drawing.querySelectorAll(".dimension")) {
    const rect = group.querySelector("rect.box");
    const text = group.querySelector("text");
    const x = Number(rect.getAttribute("x"));
    const y = Number(rect.getAttribute("y"));
    const w = Number(rect.getAttribute("width"));
    const h = Number(rect.getAttribute("height"));
    const length = text.getComputedTextLength();
    if (!(length > 0)) continue;
    text.setAttribute("textLength", length);
    text.setAttribute("lengthAdjust", "spacingAndGlyphs");
    const width = Math.max(w, length + 2 * kTextPadding);
    const height = Math.max(h, 1.5 * parseFloat(getComputedStyle(text).fontSize));
    const left = group.dataset.dimension === "DrawingGap" ? x + w - width : x;
    rect.setAttribute("x", left);
    rect.setAttribute("width", width);
    rect.setAttribute("y", y + h / 2 - height / 2);
    rect.setAttribute("height", height);
    text.setAttribute("x", left + kTextPadding);
  }
}

// One template page: the strip's piece at 1:1 in millimetres, its marks,
// joins and tap, and the 100 mm bar that proves the print's scale.
function templatePage(strip, p) {
  const pageBox = element("section", "print-page template");
  pageBox.append(element("h2", "", p.title), element("p", "", p.part));
  const length = p.toMm - p.fromMm;
  const top = 12;
  const width = 70;
  const stripLeft = 30;
  const stripWidth = 20;
  const y = (r) => top + (r - p.fromMm);
  const s = svg("svg", {
    class: "strip",
    width: `${width}mm`,
    height: `${length + top + 10}mm`,
    viewBox: `0 0 ${width} ${length + top + 10}`,
  });
  const text = (x, yy, content, anchor, cls) => {
    const t = svg("text", { x, y: yy, "text-anchor": anchor || "start", class: cls || "" }, s);
    t.textContent = content;
  };
  text(stripLeft - 2, top - 7, p.turnHeading, "end", "grey");
  text(stripLeft + stripWidth + 2, top - 7, p.radiusHeading, "start", "grey");
  text(stripLeft + stripWidth / 2, top - 3, p.innerEnd, "middle");
  if (p.joinBeforeMm !== null) {
    svg("rect", { x: stripLeft, y: y(p.fromMm), width: stripWidth, height: p.joinBeforeMm - p.fromMm, class: "glue" }, s);
    text(stripLeft + stripWidth / 2, y(p.fromMm) + 2.5, p.glue, "middle");
  }
  if (p.joinAfterMm !== null) {
    svg("rect", { x: stripLeft, y: y(p.joinAfterMm), width: stripWidth, height: p.toMm - p.joinAfterMm, class: "cut" }, s);
    text(stripLeft + stripWidth / 2, y(p.toMm) - 1, p.cutOff, "middle", "grey");
  }
  text(stripLeft + stripWidth / 2, y(p.toMm) + 4, p.outerEnd, "middle");
  svg("rect", { x: stripLeft, y: y(p.fromMm), width: stripWidth, height: length, class: "outline" }, s);
  // The tap's red line under the marks: one a fraction of a millimetre
  // away stays whole over it.
  if (p.tap) {
    const [radius, turn] = p.tap;
    svg("line", { x1: stripLeft - 1.5, y1: y(radius), x2: stripLeft + stripWidth + 1.5, y2: y(radius), class: "tap" }, s);
    text(stripLeft - 8, y(radius) + 1, turn, "end", "tap-text");
  }
  for (const [radius, turn, label, extra] of p.marks) {
    svg("line", { x1: stripLeft, y1: y(radius), x2: stripLeft + stripWidth, y2: y(radius), class: extra ? "mark extra" : "mark" }, s);
    svg("circle", { cx: stripLeft + stripWidth / 2, cy: y(radius), r: strip.wireMm / 2, class: "wire" }, s);
    if (turn) {
      text(stripLeft - 2, y(radius) + 1, turn, "end");
      text(stripLeft + stripWidth + 2, y(radius) + 1, label, "start", "grey");
    }
  }
  for (const [radius, label] of p.alignments) {
    svg("line", { x1: stripLeft - 12, y1: y(radius), x2: width, y2: y(radius), class: "align" }, s);
    text(width - 1, y(radius) - 1, label, "end");
  }
  const body = element("div", "template-body");
  const notes = element("div", "template-notes");
  notes.append(element("h3", "", p.scaleHeading));
  notes.append(element("div", "scale-bar"));
  const ends = element("div", "scale-ends");
  ends.append(element("span", "", p.scaleFrom), element("span", "", p.scaleTo));
  notes.append(ends, element("p", "print-hint", p.printHint), element("p", "", p.printAdvice));
  for (const line of p.legend) notes.append(element("p", "legend", line));
  notes.append(element("h3", "", p.spiralHeading));
  for (const line of p.spiralLines) notes.append(element("p", "", line));
  notes.append(element("h3", "", p.useHeading), element("p", "", p.use));
  body.append(s, notes);
  pageBox.append(body);
  return pageBox;
}

// The sheet as laid out at the page's width: as the desktop's sheet does,
// the drawing made smaller until the front fits on one page, if it can, and
// the front's pages counted, so that the template's pages carry their own
// numbers.
const kPageHeightMm = 265; // the A4 page within its margins, less a little for the print's own layout
const kDrawingWidths = ["72%", "62%", "54%", "46%", "40%"];
function heightMm(element) {
  return element.getBoundingClientRect().height / (96 / 25.4);
}
function fitDrawing(front) {
  const drawing = front.querySelector(".sheet-drawing");
  if (!drawing) return;
  for (const width of kDrawingWidths) {
    drawing.style.width = width;
    if (heightMm(front) <= kPageHeightMm) return;
  }
}
function buildSheet() {
  let front = buildSheetWith(2);
  fitDrawing(front);
  const pages = Math.max(1, Math.ceil(heightMm(front) / kPageHeightMm));
  if (pages > 1) {
    front = buildSheetWith(pages + 1);
    fitDrawing(front);
  }
}

function buildSheetWith(firstTemplatePage) {
  const out = $("sheet-print");
  out.replaceChildren();
  const report = JSON.parse(wizard.report(firstTemplatePage));
  if (report.refusal) {
    const refused = element("section", "print-page");
    refused.append(element("p", "problem", report.refusal));
    out.append(refused);
    return refused;
  }
  const front = element("section", "print-page front");
  front.append(element("h1", "", report.title), element("p", "byline", report.byline));
  for (const section of report.sections) {
    const box = element("div", section.warning ? "sheet-section warning" : "sheet-section");
    if (section.heading) box.append(element("h2", "", section.heading));
    if (section.kind === "paragraphs") for (const text of section.paragraphs) box.append(element("p", "", text));
    if (section.kind === "columns") {
      const list = element("ul", "columns");
      for (const text of section.paragraphs) list.append(element("li", "", text));
      box.append(list);
    }
    if (section.kind === "drawing") box.append(sheetDrawing(report.dimensions, report.drawingNote));
    if (section.kind === "plots") for (const plot of section.plots) box.append(plotSvg(plot, 720));
    for (const group of section.groups) {
      const row = element("div", "sheet-group");
      row.append(element("div", "group-name", group.name));
      const rows = element("div", "group-rows");
      for (const r of group.rows) {
        const line = element("p", r.lineEach ? "line-each" : "");
        if (r.kind) line.append(element("span", "row-kind", r.kind));
        for (const item of r.items) line.append(element("span", "item", item));
        rows.append(line);
      }
      row.append(rows);
      box.append(row);
    }
    front.append(box);
  }
  out.append(front);
  for (const drawing of front.querySelectorAll(".sheet-drawing svg")) fitSheetDimensions(drawing);
  pageMargins(report);
  if (report.strip) for (const p of report.strip.pages) out.append(templatePage(report.strip, p));
  return front;
}

// Every printed page's foot, as the desktop's sheet has it: the sheet's name
// on the left, "第 1 页，共 3 页" on the right.
function pageMargins(report) {
  let style = $("page-margins");
  if (!style) {
    style = document.createElement("style");
    style.id = "page-margins";
    document.head.append(style);
  }
  const q = (text) => JSON.stringify(text);
  const pages = report.pageOfPages.length === 3
    ? `${q(report.pageOfPages[0])} counter(page) ${q(report.pageOfPages[1])} counter(pages) ${q(report.pageOfPages[2])}`
    : "none";
  style.textContent = `@page { @bottom-left { content: ${q(report.footer)}; } @bottom-right { content: ${pages}; } }`;
}

// ---- Start ----

async function start() {
  // The texts first, the calculating program after: the page says what it
  // is doing while the module loads.
  putTexts();
  try {
    const { default: CoilModule } = await import("./coilweb.js");
    const module = await CoilModule();
    wizard = new module.Wizard();
    captions = JSON.parse(module.Wizard.captions());
  } catch (error) {
    $("status").textContent = fill(page.loadFailed, String(error && error.message ? error.message : error));
    $("start").textContent = page.start;
    $("start").removeAttribute("aria-busy");
    return;
  }
  buildChoices();
  buildDrawing();
  bindFields();
  bindButtons();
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

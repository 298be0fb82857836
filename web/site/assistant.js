// The design assistant, opened from step 1 as the desktop opens its dialog:
// the supply and the capacitors at hand, what narrows the search, and the
// designs the library proposes, each with its figures, a sketch to scale
// and why it was kept. The search runs in a worker of its own, which is
// ended to cancel it; the fields are read, the search run and every text
// written by the library, so that the page proposes what the desktop does.
import { $, element, svg } from "./dom.js";
import { assistantFields, call, captions, suggestHere } from "./model.js";
import { showAtFields } from "./messages.js";
import { showOpened } from "./files.js";

// The last answer, and the worker searching now (none: no search runs).
let answer = null;
let search = null;

const words = () => captions.assistant.words;
const suggestFields = () => document.querySelectorAll("#assistant [data-suggest]");
const wireBoxes = () => [...$("AssistantWires").querySelectorAll("input[type=checkbox]")];
const favourOptions = () => [...$("AssistantFavour").querySelectorAll("input[type=radio]")];

// A choice with its words, as the steps' choices are made.
function choice(type, name, id, value, text) {
  const label = element("label", "choice");
  const input = element("input");
  input.type = type;
  input.name = name;
  input.id = id;
  input.value = value;
  label.append(input, element("span", "", text));
  return label;
}

// The assistant's words, fields and choices, all as the library names them.
export function buildAssistant() {
  const { fields, favours, headings } = captions.assistant;
  const w = words();
  $("assistant-open").textContent = w.open;
  for (const [id, word] of [
    ["assistant-title", w.title],
    ["assistant-bank", w.bank],
    ["assistant-kind", w.capacitorKind],
    ["assistant-buy", w.buy],
    ["assistant-narrow", w.narrow],
    ["assistant-wires", fields.wires.name + "："],
    ["assistant-favour", w.favour],
    ["assistant-band-to", w.bandTo],
    ["assistant-band-unit", w.bandUnit],
    ["assistant-search", w.search],
    ["assistant-cancel", w.cancel],
    ["assistant-use", w.use],
    ["assistant-close", w.close],
  ])
    $(id).textContent = word;
  captions.kinds.forEach((name, i) =>
    $("AssistantCapacitorKind").append(new Option(name, String(captions.firstKind + i))),
  );
  const wires = $("AssistantWires").querySelector(".choices");
  captions.wires
    .slice(0, captions.customWire)
    .forEach((name, i) => wires.append(choice("checkbox", "assistant-wire", `AssistantWire_${i}`, i, name)));
  const options = $("AssistantFavour").querySelector(".favours");
  favours.forEach((name, i) => options.append(choice("radio", "assistant-favour", `AssistantFavour_${i}`, i, name)));
  // A field's label is its name with the unit; a field of the band, which
  // has none beside it, is named by its own words.
  for (const input of suggestFields()) {
    const field = fields[input.dataset.suggest];
    input.placeholder = field.hint;
    input.maxLength = 32767;
    input.spellcheck = false;
    input.autocomplete = "off";
    const caption = input.closest("label")?.querySelector("span");
    if (caption) caption.textContent = field.name + "：";
    else {
      input.setAttribute("aria-label", field.name);
      input.title = field.name;
    }
  }
  const heading = $("Proposals").querySelector("thead tr");
  for (const text of [w.sketch, ...headings]) heading.append(element("th", "", text));
}

// The fields as the library fills them, from the design as it stands now.
function fill(typed) {
  if (search) return;
  for (const input of suggestFields()) input.value = typed[input.dataset.suggest] ?? "";
  $("AssistantCapacitorKind").value = String(typed.capacitorKind);
  $("AssistantBuy").checked = typed.buy;
  showCapacitor();
  for (const box of wireBoxes()) box.checked = typed.wires.includes(Number(box.value));
  for (const option of favourOptions()) option.checked = Number(option.value) === typed.favour;
  showBand();
}

// The fields as typed, for the library to read.
function typedFields() {
  const typed = {};
  for (const input of suggestFields()) typed[input.dataset.suggest] = input.value;
  typed.capacitorKind = Number($("AssistantCapacitorKind").value);
  typed.buy = $("AssistantBuy").checked;
  typed.wires = wireBoxes()
    .filter((box) => box.checked)
    .map((box) => Number(box.value));
  const favour = favourOptions().find((option) => option.checked);
  typed.favour = favour ? Number(favour.value) : 0;
  return typed;
}

// The fields of the capacitor at hand only where none is to be bought.
function showCapacitor() {
  const buy = $("AssistantBuy").checked;
  for (const id of ["AssistantCapacitorRating", "AssistantCapacitorCapacitance", "AssistantCapacitorKind"])
    $(id).disabled = buy;
}

// The band's fields only where a band is favoured.
function showBand() {
  const band = favourOptions().find((option) => option.checked)?.value === "2";
  $("AssistantLowKHz").disabled = !band;
  $("AssistantHighKHz").disabled = !band;
}

// A message, under the field it names where it names one; none: hidden.
function say(message, field) {
  const box = $("AssistantProblem");
  box.textContent = message || "";
  box.hidden = !message;
  const at = !field
    ? null
    : field === "wires"
      ? $("AssistantWires").querySelector(".choices")
      : document.querySelector(`#assistant [data-suggest="${field}"]`);
  if (!at) {
    const home = $("assistant").querySelector(".search-row");
    if (home.nextElementSibling !== box) home.after(box);
  }
  showAtFields(box, at ? [at] : []);
}

function setSearching(searching) {
  $("assistant-search").disabled = searching;
  $("assistant-cancel").disabled = !searching;
  $("assistant").setAttribute("aria-busy", String(searching));
  showReason();
}

// The search ended where one runs: the worker let go, and whatever it
// still sends with it.
function stopSearch() {
  if (!search) return false;
  if (search !== "here") search.terminate();
  search = null;
  setSearching(false);
  return true;
}

function startSearch() {
  if (search) return;
  const typed = typedFields();
  say("");
  $("AssistantProgress").value = 0;
  let worker = null;
  try {
    worker = new Worker("assistant-worker.js", { type: "module" });
  } catch {
    worker = null;
  }
  if (!worker) {
    searchHere(typed);
    return;
  }
  search = worker;
  setSearching(true);
  worker.addEventListener("message", (event) => {
    if (search !== worker) return;
    if ("progress" in event.data) {
      $("AssistantProgress").value = Math.round(event.data.progress * 1000);
      return;
    }
    stopSearch();
    searched(JSON.parse(event.data.answer));
  });
  // A browser that cannot run the worker: the search on this thread.
  worker.addEventListener("error", () => {
    if (search !== worker) return;
    stopSearch();
    searchHere(typed);
  });
  worker.postMessage(typed);
}

function searchHere(typed) {
  search = "here";
  setSearching(true);
  // After the busy state is painted: the search holds the page meanwhile.
  setTimeout(() => {
    const found = JSON.parse(suggestHere(typed, () => {}));
    search = null;
    setSearching(false);
    searched(found);
  }, 0);
}

function searched(found) {
  if (found.problem) {
    say(found.problem, found.field);
    return;
  }
  $("AssistantProgress").value = 1000;
  answer = found;
  showAnswer();
}

function cancelSearch() {
  if (stopSearch()) say(words().cancelled);
}

// A proposal's outline to the answer's common scale, as the desktop draws
// it: the floor, the stand, the winding, the sphere on top and the
// primary's turns seen edge on.
function sketch(outline, scale) {
  const { width, height, margin, pixelsPerMetre: s } = scale;
  const [base, diameter, winding, sphere, inner, outer, primaryHeight] = outline;
  const picture = svg("svg", { width, height, viewBox: `0 0 ${width} ${height}`, class: "sketch", "aria-hidden": "true" });
  const middle = width / 2;
  const floor = height - margin;
  const y = (metres) => floor - metres * s;
  svg("line", { x1: 0, y1: floor, x2: width, y2: floor, class: "floor" }, picture);
  svg("line", { x1: middle, y1: floor, x2: middle, y2: y(base), class: "floor" }, picture);
  svg("rect", {
    x: middle - (diameter * s) / 2,
    y: y(base + winding),
    width: diameter * s,
    height: winding * s,
    class: "winding",
  }, picture);
  const radius = (sphere * s) / 2;
  svg("circle", { cx: middle, cy: y(base + winding) - radius, r: radius, class: "sphere" }, picture);
  const level = y(base + primaryHeight);
  for (const side of [-1, 1])
    svg("line", {
      x1: middle + (side * inner * s) / 2,
      y1: level,
      x2: middle + (side * outer * s) / 2,
      y2: level,
      class: "primary",
    }, picture);
  return picture;
}

function showAnswer() {
  $("AssistantSummary").textContent = answer.summary;
  $("AssistantSummary").hidden = false;
  $("AssistantPurchase").textContent = answer.purchase ?? "";
  $("AssistantPurchase").hidden = answer.purchase === null;
  $("AssistantBank").textContent = answer.bankAdvice ?? "";
  $("AssistantBank").hidden = answer.bankAdvice === null;
  const body = $("Proposals").querySelector("tbody");
  body.replaceChildren();
  answer.rows.forEach((row, i) => {
    const line = element("tr");
    line.title = row.reason;
    const first = element("td");
    const label = choice("radio", "assistant-proposal", `Proposal_${i}`, i, "");
    label.querySelector("span").remove();
    label.querySelector("input").checked = i === 0;
    label.querySelector("input").setAttribute("aria-label", row.texts.join(" · "));
    label.append(sketch(row.outline, answer.sketch));
    first.append(label);
    line.append(first);
    for (const text of row.texts) line.append(element("td", "", text));
    line.addEventListener("click", () => {
      line.querySelector("input").checked = true;
      showReason();
    });
    body.append(line);
  });
  $("Proposals").hidden = answer.rows.length === 0;
  showReason();
}

function chosen() {
  const option = document.querySelector("#Proposals input[name=assistant-proposal]:checked");
  return answer && option ? answer.rows[Number(option.value)] : null;
}

// Why the chosen design was kept; it can be used once no search runs.
function showReason() {
  const row = chosen();
  for (const line of $("Proposals").querySelectorAll("tbody tr"))
    line.classList.toggle("chosen", line.querySelector("input").checked);
  $("AssistantReason").textContent = row ? row.reason : "";
  $("AssistantReason").hidden = !row;
  $("assistant-use").disabled = !row || search !== null;
}

function openAssistant() {
  fill(JSON.parse(assistantFields()));
  const section = $("assistant");
  section.hidden = false;
  section.scrollIntoView({ behavior: "smooth", block: "start" });
}

function closeAssistant() {
  stopSearch();
  $("assistant").hidden = true;
}

// The design chosen fills the steps as if it had been typed: the model
// opens it as a new design, not yet saved anywhere.
function useChosen() {
  const row = chosen();
  if (!row || search) return;
  closeAssistant();
  showOpened(JSON.parse(call("open", row.design)), "");
}

export function bindAssistant() {
  $("assistant-open").addEventListener("click", openAssistant);
  $("assistant-search").addEventListener("click", startSearch);
  $("assistant-cancel").addEventListener("click", cancelSearch);
  $("assistant-close").addEventListener("click", closeAssistant);
  $("assistant-use").addEventListener("click", useChosen);
  $("Proposals").addEventListener("change", showReason);
  for (const option of favourOptions()) option.addEventListener("change", showBand);
  $("AssistantBuy").addEventListener("change", showCapacitor);
  // Enter in a field searches, as the dialog's default button does.
  for (const input of suggestFields())
    input.addEventListener("keydown", (event) => {
      if (event.key === "Enter") startSearch();
    });
}

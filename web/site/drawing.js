// The final drawing of the fourth window as SVG, built once from the
// model's layout; its five dimensions' texts shown from the model's state,
// again as a list for a phone, whose drawing's type is small.
import { $, element, svg } from "./dom.js";
import { desktop } from "./texts.js";
import { captions, state } from "./model.js";

const kDimensions = ["DrawingOuterDiameter", "DrawingGap", "DrawingWire", "DrawingTurns", "DrawingInnerDiameter"];

// The pictures, dimension lines and dimension fields where the window has
// them (in twips); each field shows what fits, and its whole text on a
// hover, a tap or the keyboard's focus. Each field takes a tap in a larger
// invisible area around it (see hitAreas).
const kDrawingBox = (d) => ({ left: 240, top: 0, right: d.window[2] - 60, bottom: 8520 });
export function buildDrawing() {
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

export function showDrawing() {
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

// The printed sheet, built when the page is printed: the front as the
// model's report lays it out (the drawing made smaller until it fits a
// page), then the support strip's template pages at 1:1, every page with
// its foot.
import { $, element, svg } from "./dom.js";
import { reportJson } from "./model.js";
import { plotSvg } from "./plot.js";

// The drawing as the page shows it, each dimension with its whole value, and
// the sheet's note under it.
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

// The sheet laid out in #sheet-print, its template pages numbered from
// `firstTemplatePage`; the front (or what the model refused).
function buildSheetWith(firstTemplatePage) {
  const out = $("sheet-print");
  out.replaceChildren();
  const report = JSON.parse(reportJson(firstTemplatePage));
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

// The print button, and any other way the browser prints the page.
export function bindPrinting() {
  $("print").addEventListener("click", () => {
    buildSheet();
    window.print();
  });
  window.addEventListener("beforeprint", buildSheet);
}

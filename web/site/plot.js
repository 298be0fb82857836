// The plots of the running coil, as the analysis shows them and the printed
// sheet prints them.
import { svg } from "./dom.js";

// A plot's plan as SVG, `width` units wide: each panel with its title, grid
// and trace, the notches dashed across them, the x axis under the last.
export function plotSvg(plot, width) {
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

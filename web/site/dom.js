// The few ways the page's modules make and find elements.
export const $ = (id) => document.getElementById(id);

// An HTML element with its class and text.
export function element(name, className, text) {
  const e = document.createElement(name);
  if (className) e.className = className;
  if (text !== undefined) e.textContent = text;
  return e;
}

const svgNS = "http://www.w3.org/2000/svg";

// An SVG element with its attributes, appended to `parent` where given.
export function svg(name, attributes, parent) {
  const element = document.createElementNS(svgNS, name);
  for (const [key, value] of Object.entries(attributes)) element.setAttribute(key, value);
  if (parent) parent.append(element);
  return element;
}

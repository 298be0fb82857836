// The wizard's steps as sections of the page, shown from the first up to
// the last one reached, as the windows' buttons open them.
import { $ } from "./dom.js";

export const kSteps = ["intro", "form1", "form2", "form3", "form6", "form4"];

// A step's section shown, as its window opens, and the page at it unless told
// otherwise.
export function reach(id, scroll = true) {
  const section = $(id);
  section.hidden = false;
  if (scroll) section.scrollIntoView({ behavior: "smooth", block: "start" });
}

// The windows' sections by the model's names of the steps.
export const kStepSections = { secondary: "form1", top_load: "form2", bank: "form3", sheet: "form6", drawing: "form4" };

// The steps' sections a design shows once it has reached `step`, as its
// buttons would have shown them: the first up to that step's.
export function sectionsUpTo(step) {
  return kSteps.slice(1, Math.max(1, kSteps.indexOf(kStepSections[step])) + 1);
}

// An opened design comes back at the step it had reached: the sections up to
// it shown, the later ones hidden, and the page at it.
export function comeBackTo(step) {
  const shown = sectionsUpTo(step);
  for (const id of kSteps.slice(2)) $(id).hidden = !shown.includes(id);
  $("analysis").hidden = true;
  reach(shown[shown.length - 1], shown.length > 1);
}

// The steps' sections shown now: those the design has reached.
export function shownSections() {
  return kSteps.filter((id) => !$(id).hidden);
}

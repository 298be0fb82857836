// The last design stays in the browser: its journal of operations in the
// browser's storage, which a reload repeats, with the steps reached and the
// design's name.
import { call, designName, journal, journalAsFile, nameDesign } from "./model.js";
import { kSteps, sectionsUpTo, shownSections } from "./sections.js";

const kStorageKey = "coilwizard.journal";

// Kept a moment after the last change, with the steps shown by then.
let keepTimer = 0;
export function keepDesign() {
  clearTimeout(keepTimer);
  keepTimer = setTimeout(() => {
    const reached = shownSections();
    let kept = JSON.stringify({ journal, reached, name: designName });
    // A journal grown too long for the storage keeps the design as a file
    // keeps it, which comes back at the step it had reached.
    if (kept.length > 2000000) {
      const file = journalAsFile();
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

// The kept design brought back into the model; the steps' sections it had
// reached.
export function restoreDesign() {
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
    nameDesign(typeof kept.name === "string" ? kept.name : "");
    return Array.isArray(kept.reached) ? kept.reached.filter((id) => kSteps.includes(id)) : ["form1"];
  } catch {
    call("reset");
    return ["form1"];
  }
}

// The design assistant's search off the page's thread: one search a worker,
// which the page ends to cancel it. The progress is told at every half
// percent, the answer once, as the library writes it.
import CoilModule from "./coilweb.js";

const ready = CoilModule();

self.addEventListener("message", async (event) => {
  const module = await ready;
  let told = -1;
  const answer = module.suggest(event.data, (share) => {
    if (share - told < 0.005) return;
    told = share;
    self.postMessage({ progress: share });
  });
  self.postMessage({ answer });
});

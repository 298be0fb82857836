// Keeps the whole site in the browser's cache at the first visit, so that
// the page opens and works without a network afterwards. The build writes
// the list of files (every file of the site, each of the page's modules
// among them) and a version that changes with their contents.
const kVersion = "@VERSION@";
const kFiles = [@FILES@];
const kCache = `coilwizard-${kVersion}`;

self.addEventListener("install", (event) => {
  event.waitUntil(
    caches
      .open(kCache)
      .then((cache) => cache.addAll(kFiles))
      .then(() => self.skipWaiting()),
  );
});

self.addEventListener("activate", (event) => {
  event.waitUntil(
    caches
      .keys()
      .then((names) => Promise.all(names.filter((n) => n !== kCache).map((n) => caches.delete(n))))
      .then(() => self.clients.claim()),
  );
});

// The cache first, the network for anything not in it.
self.addEventListener("fetch", (event) => {
  if (event.request.method !== "GET") return;
  event.respondWith(
    caches.open(kCache).then((cache) =>
      cache.match(event.request, { ignoreSearch: true }).then((hit) => hit || fetch(event.request)),
    ),
  );
});

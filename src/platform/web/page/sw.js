// The service worker: keeps the page's files so that Kolvar starts without the network after
// one visit. The build fills in BUILD: its id and every file to keep (the program's files and
// the page's scripts carry their contents' hash in their names, so a kept one never goes stale).
//
// The page itself (index.html) comes from the network when it answers (within a few seconds),
// so a new build is used on the next start after it was deployed; without the network it comes
// from the store. Every other file comes from the store, or from the network once and is kept.
// A new build's worker takes over at once and removes the older builds' stores.
"use strict";

const BUILD = null;
const STORE = "kolvar-" + BUILD.id;
const PAGE = "index.html";
const PAGE_WAIT_MS = 4000;  // how long the page waits for the network before it uses its copy

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(STORE).then(async (store) => {
    // What the page already put there (the files it has just downloaded) is not fetched again.
    for (const file of BUILD.files)
      if (!(await store.match(file))) await store.add(file);
  }).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((n) => n.startsWith("kolvar-") && n !== STORE)
                                      .map((n) => caches.delete(n))))
    .then(() => self.clients.claim()));
});

function fromNetworkFirst(request) {
  return caches.open(STORE).then((store) => new Promise((resolve, reject) => {
    let settled = false;
    const useCopy = () => store.match(PAGE).then((copy) => {
      if (copy && !settled) { settled = true; resolve(copy); }
      return copy;
    });
    const wait = setTimeout(useCopy, PAGE_WAIT_MS);
    fetch(request).then((response) => {
      clearTimeout(wait);
      if (response.ok) store.put(PAGE, response.clone());
      if (!settled) { settled = true; resolve(response); }
    }, () => {
      clearTimeout(wait);
      useCopy().then((copy) => { if (!copy && !settled) reject(new Error("offline, no copy")); });
    });
  }));
}

function fromStoreFirst(request) {
  return caches.open(STORE).then((store) => store.match(request, { ignoreSearch: true })
    .then((kept) => kept || fetch(request).then((response) => {
      if (response.ok) store.put(request, response.clone());
      return response;
    })));
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET") return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  const scope = new URL(self.registration.scope);
  const path = url.pathname.slice(scope.pathname.length);
  if (request.mode === "navigate" || path === "" || path === PAGE)
    event.respondWith(fromNetworkFirst(request));
  else if (BUILD.files.includes(path))
    event.respondWith(fromStoreFirst(request));
});

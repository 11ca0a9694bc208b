// Keeps the game playable offline once it has loaded: every file of the build is stored at install, and
// answered from the store first. A new build has a new version (./web writes it below), so the browser
// installs it as a new worker, which replaces the old store.
const VERSION = '@COGWORK_BUILD_VERSION@';
const STORE = 'cogwork-' + VERSION;
const FILES = [
  './', 'index.html', 'cogwork.js', 'cogwork.wasm', 'cogwork.data', 'manifest.webmanifest',
  'icons/icon-192.png', 'icons/icon-512.png', 'icons/apple-touch-icon.png', 'icons/icon.svg',
];

self.addEventListener('install', (event) => {
  event.waitUntil(caches.open(STORE).then((store) => store.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener('activate', (event) => {
  event.waitUntil(
    caches.keys()
      .then((names) => Promise.all(names.filter((n) => n.startsWith('cogwork-') && n !== STORE)
        .map((n) => caches.delete(n))))
      .then(() => self.clients.claim()));
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(
    caches.open(STORE).then((store) =>
      store.match(request, { ignoreSearch: true }).then((hit) => hit || fetch(request))));
});

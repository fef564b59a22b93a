// The page as an installed app: every file of one build is kept in a cache
// named after that build, and the page is served from it, so the game starts
// and plays with the network off.
//
// A new build comes with a new copy of this file (its version and list are
// filled in when the page is built); the browser installs it beside the old
// one, which keeps serving the page already running. It takes over when no
// page of the old build is left open, that is on the next start, and then
// drops the old cache. One page load is thus always served from one build's
// cache: never a script of one build with the wasm of another.
const VERSION = '@VERSION@';
const FILES = @FILES@;
const CACHE = `hexvale-${VERSION}`;

self.addEventListener('install', (event) => {
  // All or nothing: a failed download leaves no half-filled cache behind.
  event.waitUntil(caches.open(CACHE).then((cache) =>
    cache.addAll(FILES.map((file) => new Request(file, { cache: 'reload' })))));
});

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith('hexvale-') && name !== CACHE) await caches.delete(name);
    // The first install has no older build to keep apart from: it serves the open page at once.
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  // The page's address may carry options (?seed=7): the file is the same.
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const kept = await cache.match(request, { ignoreSearch: true });
    return kept || fetch(request);
  })());
});

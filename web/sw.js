// The game's service worker: it keeps this build's files in a cache of its own, so the game
// starts with no network at all, and lets a new build replace them. The build writes BUILD
// and PRECACHE (scripts/web-package); a changed build is a changed worker, which the browser
// installs on the next load: it fetches the new files, takes over the open pages and deletes
// the caches of older builds. The saves are in the page's own database, which no cache
// change touches.
const BUILD = '@BUILD@';
const PRECACHE = @PRECACHE@;
// Fetched only when a player needs them (the Chinese, the Cyrillic glyphs), then kept for offline play; each
// with the SHA-256 of this build's copy, so that an update keeps what the player already had.
const ON_DEMAND = @ON_DEMAND@;
const PREFIX = 'fulcrum-';
const CACHE = PREFIX + BUILD;

const scoped = (file) => new URL(file, self.registration.scope).href;

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(CACHE);
    // Straight from the server: a stale HTTP-cached file must not pass for this build's.
    await cache.addAll(PRECACHE.map((file) => new Request(scoped(file), { cache: 'no-cache' })));
    await carryOnDemand(cache);
    await self.skipWaiting();
  })());
});

const hex = (buffer) => Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');

// The on-demand files a player had in an older build's cache come into this one: the old copy
// when its bytes are this build's, else this build's from the server. A failed fetch fails the
// install, and the old build (whose cache still holds them) stays in charge until a later try.
async function carryOnDemand(cache) {
  const older = (await caches.keys()).filter((name) => name.startsWith(PREFIX) && name !== CACHE);
  for (const [file, hash] of Object.entries(ON_DEMAND)) {
    const key = scoped(file);
    let had = null;
    for (const name of older) {
      had = await (await caches.open(name)).match(key);
      if (had) break;
    }
    if (!had) continue;
    if (hex(await crypto.subtle.digest('SHA-256', await had.clone().arrayBuffer())) === hash) {
      await cache.put(key, had);
      continue;
    }
    const response = await fetch(new Request(key, { cache: 'no-cache' }));
    if (!response.ok) throw new Error(`${file}: ${response.status}`);
    await cache.put(key, response);
  }
}

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(PREFIX) && name !== CACHE) await caches.delete(name);
    await self.clients.claim();
  })());
});

self.addEventListener('fetch', (event) => {
  const request = event.request;
  if (request.method !== 'GET') return;
  const url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  url.search = '';
  const navigation = request.mode === 'navigate';
  const key = navigation ? scoped('./') : url.href;
  // Which build is current is the server's to say; with no server, this one is.
  if (key === scoped('build.json')) {
    event.respondWith(fetch(request).catch(() => new Response(JSON.stringify({ build: BUILD }), {
      headers: { 'Content-Type': 'application/json' },
    })));
    return;
  }
  const onDemand = Object.keys(ON_DEMAND).some((file) => scoped(file) === key);
  event.respondWith((async () => {
    const cache = await caches.open(CACHE);
    const hit = await cache.match(key);
    if (hit) return hit;
    const response = await fetch(request);
    if (onDemand && response.ok) await cache.put(key, response.clone());
    return response;
  })());
});

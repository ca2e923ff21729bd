// The page's service worker (sw.js, written at build time: kBuild names the build and kFiles
// lists its files with their SHA-256). It keeps every file of its build in a cache of the build's
// own, checked against the list, so the page opens with no network; it answers each tab from the
// build that tab opened with, so no tab ever gets files of two builds, and drops a build's cache
// once no tab uses it. A new build waits until the page asks it to take over (page/offline.js).
const kCache = 'koromu-' + kBuild;
const kTabs = 'koromu-tabs';  // which build each open tab opened with
const kScope = new URL(self.registration.scope);

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

async function keep(cache, path) {
  const response = await fetch(path, { cache: 'no-store' });
  if (!response.ok) throw new Error(`${path}: ${response.status} ${response.statusText}`);
  const hash = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
  // A server half-way through putting up another build would mix the two.
  if (hash !== kFiles[path]) throw new Error(`${path} is not the file of build ${kBuild}`);
  await cache.put(path, response);
}

self.addEventListener('install', (event) => {
  event.waitUntil((async () => {
    const cache = await caches.open(kCache);
    const kept = new Set((await cache.keys()).map((request) => request.url));
    await Promise.all(Object.keys(kFiles).filter((path) => !kept.has(new URL(path, kScope).href))
      .map((path) => keep(cache, path)));
  })());
});

self.addEventListener('message', (event) => {
  if (event.data === 'koromu-take-over') self.skipWaiting();
});

const tabKey = (id) => new URL(`koromu-tab/${encodeURIComponent(id)}`, kScope).href;

// A tab this worker has not seen open is counted as this build's from then on.
async function buildOfTab(id) {
  if (!id) return kBuild;
  const tabs = await caches.open(kTabs);
  const entry = await tabs.match(tabKey(id));
  if (entry) return entry.text();
  await tabs.put(tabKey(id), new Response(kBuild));
  return kBuild;
}

// The caches of builds whose tabs have all closed go, and with them what is known of those tabs.
// A worker that takes over drops every other build's cache no tab uses, those of builds that
// never had a tab too; another time it leaves those alone, as one may be a newer build waiting.
// `opening` is a tab on its way, which the browser may not count among its tabs yet.
async function dropUnused({ opening, takingOver = false } = {}) {
  const open = new Set((await self.clients.matchAll({ includeUncontrolled: true, type: 'window' })).map((c) => c.id));
  if (opening) open.add(opening);
  const tabs = await caches.open(kTabs);
  const used = new Set([kCache]), hadTabs = new Set();
  for (const request of await tabs.keys()) {
    const id = decodeURIComponent(request.url.slice(tabKey('').length));
    const entry = await tabs.match(request);
    if (!entry) continue;  // dropped meanwhile by another page's opening
    const build = 'koromu-' + await entry.text();
    hadTabs.add(build);
    if (open.has(id)) used.add(build);
    else await tabs.delete(request);
  }
  for (const name of await caches.keys())
    if (name.startsWith('koromu-') && name !== kTabs && !used.has(name) && (takingOver || hadTabs.has(name)))
      await caches.delete(name);
}

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    await self.clients.claim();
    for (const tab of await self.clients.matchAll({ type: 'window' })) await buildOfTab(tab.id);
    await dropUnused({ takingOver: true });
  })());
});

// The page, whatever its address says after the "?": this build's index.html, and the tab it
// makes is this build's.
async function openPage(event) {
  const page = await caches.match('index.html', { cacheName: kCache });
  if (!page) return fetch(event.request);
  if (event.resultingClientId)
    await (await caches.open(kTabs)).put(tabKey(event.resultingClientId), new Response(kBuild));
  event.waitUntil(dropUnused({ opening: event.resultingClientId }));
  return page;
}

async function fileOfTab(event, path) {
  return (await caches.match(path, { cacheName: 'koromu-' + await buildOfTab(event.clientId) })) || fetch(event.request);
}

self.addEventListener('fetch', (event) => {
  const url = new URL(event.request.url);
  if (event.request.method !== 'GET' || url.origin !== kScope.origin || !url.pathname.startsWith(kScope.pathname)) return;
  const path = url.pathname.slice(kScope.pathname.length) || 'index.html';
  if (event.request.mode === 'navigate') {
    if (path === 'index.html') event.respondWith(openPage(event));
  } else if (path in kFiles) {
    event.respondWith(fileOfTab(event, path));
  }
});

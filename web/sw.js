// The game's offline copy. The build puts `precache` in front of this file: the version and
// every file of the site with its SHA-256 (web/precache.mjs), so each build has a service
// worker of its own and the browser sees a new one as an update.
//
// One cache per version, filled whole before the worker may take over: each file is fetched
// and checked against its hash, and a file of another version (a server half way through an
// update) fails the install, so the old version goes on serving until a complete new copy
// is in. The page is served from one cache only, never from two versions at once; the old
// caches go when the new version takes over, which the page asks for once the player agrees
// (the update banner) or which happens by itself when no page of the old version is open.
'use strict';
/* global precache */

const cachePrefix = 'spookhide-';
const cacheName = cachePrefix + precache.version;
const scope = new URL(self.registration.scope);

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), (b) => b.toString(16).padStart(2, '0')).join('');
}

// A file of this version from the server, or an error naming what arrived instead.
async function fetchChecked(path) {
  const response = await fetch(new Request(new URL(path, scope), { cache: 'no-cache' }));
  if (!response.ok) throw new Error(`${path}: ${response.status} ${response.statusText}`);
  const digest = hex(await crypto.subtle.digest('SHA-256', await response.clone().arrayBuffer()));
  if (digest !== precache.files[path])
    throw new Error(`${path} is not the file of version ${precache.version}`);
  return response;
}

async function fill() {
  await caches.delete(cacheName);  // what a failed install may have left
  try {
    const paths = Object.keys(precache.files);
    const responses = await Promise.all(paths.map(fetchChecked));
    const cache = await caches.open(cacheName);
    await Promise.all(paths.map((p, i) => cache.put(new URL(p, scope), responses[i])));
  } catch (e) {
    await caches.delete(cacheName);
    throw e;
  }
}

self.addEventListener('install', (event) => event.waitUntil(fill()));

self.addEventListener('activate', (event) => {
  event.waitUntil((async () => {
    for (const name of await caches.keys())
      if (name.startsWith(cachePrefix) && name !== cacheName) await caches.delete(name);
    // A first visit's page came from the server as this same version: take it over so its
    // later requests are served from here.
    await self.clients.claim();
  })());
});

self.addEventListener('message', (event) => {
  if (event.data && event.data.type === 'take-over') self.skipWaiting();
  if (event.data && event.data.type === 'version')
    event.source.postMessage({ type: 'version', version: precache.version });
});

// The path of a request under the scope, as precache names it, or null when not ours.
function precachedPath(request) {
  const url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== scope.origin) return null;
  if (!url.pathname.startsWith(scope.pathname)) return null;
  let path = url.pathname.slice(scope.pathname.length);
  if (request.mode === 'navigate' && (path === '' || path === 'index.html')) return 'index.html';
  if (url.search !== '') return null;
  return Object.hasOwn(precache.files, path) ? path : null;
}

self.addEventListener('fetch', (event) => {
  const path = precachedPath(event.request);
  if (path === null) return;  // the server's as usual (scripted runs' input files)
  event.respondWith((async () => {
    const cache = await caches.open(cacheName);
    const hit = await cache.match(new URL(path, scope));
    if (hit) return hit;
    // Lost from the cache: this version's file from the server, or nothing.
    try {
      const response = await fetchChecked(path);
      await cache.put(new URL(path, scope), response.clone());
      return response;
    } catch (e) {
      return new Response(String(e.message), { status: 503, statusText: 'Not available offline' });
    }
  })());
});

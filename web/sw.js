// Keeps every file of the site after the first visit, so that the page opens
// again without the network. Each build of the site is a version of its own,
// named after its files: a new one takes their place, and the old is dropped.
'use strict';
const version = 'spinta-@VERSION@';
const files = @FILES@;

self.addEventListener('install', event => {
  // Asked again of the server, not of the browser's cache, which may still hold
  // an older build's file; what has not changed costs only a "not modified".
  event.waitUntil(caches.open(version)
    .then(cache => cache.addAll(files.map(file => new Request(file, { cache: 'no-cache' }))))
    .then(() => self.skipWaiting()));
});

self.addEventListener('activate', event => {
  event.waitUntil(caches.keys()
    .then(names => Promise.all(names.filter(name => name.startsWith('spinta-') && name !== version)
      .map(name => caches.delete(name))))
    .then(() => self.clients.claim()));
});

self.addEventListener('fetch', event => {
  if (event.request.method !== 'GET')
    return;
  event.respondWith(caches.open(version)
    .then(cache => cache.match(event.request, { ignoreSearch: true }))
    .then(kept => kept || fetch(event.request)));
});

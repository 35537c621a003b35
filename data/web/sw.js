// The service worker: keeps one build of the site for offline play, in a cache named by the
// build, every file checked against its digest; a new build takes the place of the old whole.
'use strict';

// Written in when the site is built: the build's name (a digest of its files) and each file the
// page loads, as the page asks for it, with its SHA-256 digest.
const version = '@PLONKA_SITE_VERSION@';
const files = @PLONKA_SITE_FILES@;
const cacheName = 'plonka-' + version;

function hex(buffer) {
    return Array.from(new Uint8Array(buffer), (byte) => byte.toString(16).padStart(2, '0')).join('');
}

// Every file of this build from the network, kept only when all are there and each is the one
// this build names; then this worker takes over at once (the pages open keep what they loaded).
self.addEventListener('install', (event) => {
    event.waitUntil((async () => {
        const cache = await caches.open(cacheName);
        try {
            for (const [url, digest] of Object.entries(files)) {
                const response = await fetch(url, { cache: 'no-cache' });
                if (!response.ok) {
                    throw new Error(`${url}: ${response.status}`);
                }
                const body = await response.clone().arrayBuffer();
                if (hex(await crypto.subtle.digest('SHA-256', body)) !== digest) {
                    throw new Error(`${url} is not of build ${version}`);
                }
                await cache.put(url, response);
            }
        } catch (error) {
            await caches.delete(cacheName);
            throw error;
        }
        await self.skipWaiting();
    })());
});

// The caches of other builds go.
self.addEventListener('activate', (event) => {
    event.waitUntil((async () => {
        for (const name of await caches.keys()) {
            if (name.startsWith('plonka-') && name !== cacheName) {
                await caches.delete(name);
            }
        }
        await self.clients.claim();
    })());
});

// The page from the network when it can be reached (so a new build is played at the next load),
// else this build's; the page's files by their build's names from this build's cache, else from
// the network.
self.addEventListener('fetch', (event) => {
    const request = event.request;
    if (request.method !== 'GET' || new URL(request.url).origin !== self.location.origin) {
        return;
    }
    if (request.mode === 'navigate') {
        event.respondWith(fetch(request.url, { cache: 'no-cache' }).catch(async (error) => {
            const page = await caches.match('index.html', { cacheName });
            if (!page) {
                throw error;
            }
            return page;
        }));
        return;
    }
    event.respondWith((async () => {
        const kept = await caches.match(request, { cacheName });
        return kept || fetch(request);
    })());
});

// What the browser tests and benchmarks share: a static server on the loopback, headless Chromium
// on a fresh profile, the game's picture on the page, and input and state read through the page.
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import http from 'node:http';
import os from 'node:os';
import path from 'node:path';
import { chromium } from 'playwright-core';

export const kGameWidth = 1024;
export const kGameHeight = 768;

const kTypes = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript',
    '.mjs': 'text/javascript',
    '.wasm': 'application/wasm',
    '.png': 'image/png',
    '.json': 'application/json',
    '.webmanifest': 'application/manifest+json',
};

// Serves the files under each root (later roots fill what earlier ones lack) on 127.0.0.1 at a
// free port, each response with the headers given beside its own. Returns { url, close(), served }
// where served counts the bytes of each path sent. The roots are looked at for every request: a
// caller may change them (a new build of a site).
export async function serveFolders(roots, headers = {}) {
    const served = new Map();
    const server = http.createServer((request, response) => {
        const name = decodeURIComponent(new URL(request.url, 'http://loopback').pathname);
        const relative = path.normalize(name.endsWith('/') ? name + 'index.html' : name);
        for (const root of roots) {
            const file = path.resolve(root, `.${relative}`);
            if (!file.startsWith(path.resolve(root) + path.sep)) {
                continue;
            }
            let body;
            try {
                body = fs.readFileSync(file);
            } catch {
                continue;
            }
            served.set(relative, (served.get(relative) || 0) + body.length);
            response.writeHead(200, {
                'Content-Type': kTypes[path.extname(file)] || 'application/octet-stream',
                'Content-Length': body.length,
                'Cache-Control': 'no-store',
                ...headers,
            });
            response.end(body);
            return;
        }
        response.writeHead(404);
        response.end();
    });
    await new Promise((resolve) => server.listen(0, '127.0.0.1', resolve));
    return {
        url: `http://127.0.0.1:${server.address().port}`,
        served,
        close: () => new Promise((resolve) => server.close(resolve)),
    };
}

// Chromium's own connections (updates, sync, field trials) have nowhere to go on a closed network.
const kChromiumArgs = [
    '--no-sandbox',
    '--disable-gpu',
    '--disable-quic',
    '--no-first-run',
    '--disable-background-networking',
    '--disable-component-update',
    '--disable-sync',
];

export function chromiumPath() {
    return process.env.PLONKA_CHROMIUM || '/usr/bin/chromium';
}

export function freshProfile() {
    return fs.mkdtempSync(path.join(os.tmpdir(), 'plonka-chromium-'));
}

// Headless Chromium without a profile of its own: each context it makes (browser.newContext())
// starts with an empty cache and storage.
export async function launchBrowser() {
    return chromium.launch({ executablePath: chromiumPath(), headless: true, args: kChromiumArgs });
}

// Headless Chromium with the profile folder given (its IndexedDB and cache live there).
export async function launch(profile, options = {}) {
    return chromium.launchPersistentContext(profile, {
        executablePath: chromiumPath(),
        headless: true,
        args: kChromiumArgs,
        viewport: { width: 1280, height: 800 },
        ...options,
    });
}

// Collects what would tell a player something went wrong: uncaught exceptions, console errors
// and failed requests. check() throws with all of them.
export function watchForErrors(page, allowed = () => false) {
    const errors = [];
    page.on('pageerror', (error) => errors.push(`page error: ${error.message}`));
    page.on('console', (message) => {
        if (message.type() === 'error' && !allowed(message.text())) {
            errors.push(`console error: ${message.text()}`);
        }
    });
    page.on('requestfailed', (request) => errors.push(`request failed: ${request.url()}`));
    return {
        errors,
        check(when) {
            if (errors.length > 0) {
                throw new Error(`${when}:\n  ${errors.join('\n  ')}`);
            }
        },
    };
}

// The page position of a game pixel: the canvas fills its box, the picture is letterboxed in it.
export async function pagePoint(page, x, y) {
    const box = await page.evaluate(() => {
        const rect = document.getElementById('canvas').getBoundingClientRect();
        return { left: rect.left, top: rect.top, width: rect.width, height: rect.height };
    });
    const scale = Math.min(box.width / kGameWidth, box.height / kGameHeight);
    return {
        x: box.left + (box.width - kGameWidth * scale) / 2 + (x + 0.5) * scale,
        y: box.top + (box.height - kGameHeight * scale) / 2 + (y + 0.5) * scale,
    };
}

export function sleep(ms) {
    return new Promise((resolve) => setTimeout(resolve, ms));
}

// Waits until check() gives a true value (polled), or throws naming what was awaited.
export async function waitFor(what, check, timeoutMs = 15000) {
    const end = Date.now() + timeoutMs;
    for (;;) {
        const value = await check();
        if (value) {
            return value;
        }
        if (Date.now() > end) {
            throw new Error(`timed out waiting for ${what}`);
        }
        await sleep(50);
    }
}

// Writes an RGBA picture as a binary PPM (the alpha is left out).
export function writePpm(file, rgba, width, height) {
    const header = Buffer.from(`P6\n${width} ${height}\n255\n`);
    const rgb = Buffer.alloc(width * height * 3);
    for (let i = 0, o = 0; i < width * height * 4; i += 4) {
        rgb[o++] = rgba[i];
        rgb[o++] = rgba[i + 1];
        rgb[o++] = rgba[i + 2];
    }
    fs.writeFileSync(file, Buffer.concat([header, rgb]));
}

// Reads a binary PPM as { width, height, rgba }.
export function readPpm(file) {
    const data = fs.readFileSync(file);
    const header = data.toString('latin1', 0, 64).match(/^P6\s+(\d+)\s+(\d+)\s+255\s/);
    if (!header) {
        throw new Error(`${file} is no binary PPM`);
    }
    const width = Number(header[1]);
    const height = Number(header[2]);
    const rgb = data.subarray(header[0].length);
    const rgba = new Uint8Array(width * height * 4);
    for (let i = 0, o = 0; o < rgba.length; i += 3) {
        rgba[o++] = rgb[i];
        rgba[o++] = rgb[i + 1];
        rgba[o++] = rgb[i + 2];
        rgba[o++] = 255;
    }
    return { width, height, rgba };
}

// The rectangle (x, y, w, h) of a picture { width, rgba } as RGBA bytes.
export function crop(picture, x, y, w, h) {
    const out = new Uint8Array(w * h * 4);
    for (let row = 0; row < h; ++row) {
        const from = ((y + row) * picture.width + x) * 4;
        out.set(picture.rgba.subarray(from, from + w * 4), row * w * 4);
    }
    return out;
}

// The rectangle (x, y, w, h) of the game's canvas as RGBA bytes.
export async function canvasCrop(page, x, y, w, h) {
    const bytes = await page.evaluate(
        ([x, y, w, h]) => {
            const canvas = document.getElementById('canvas');
            const data = canvas.getContext('2d').getImageData(x, y, w, h).data;
            let text = '';
            for (let i = 0; i < data.length; i += 0x8000) {
                text += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
            }
            return btoa(text);
        },
        [x, y, w, h],
    );
    return new Uint8Array(Buffer.from(bytes, 'base64'));
}

export function sameBytes(a, b) {
    return a.length === b.length && Buffer.from(a).equals(Buffer.from(b));
}

// The player's folder in the page's file system (data/web/pre.js).
const kPlayerFolder = '/home/web_user/.local/share/plonka';

// Reads a player's file through the page's file system; null when there is none.
export async function playerFile(page, name) {
    return page.evaluate(([folder, name]) => {
        try {
            return Array.from(FS.readFile(`${folder}/${name}`));
        } catch {
            return null;
        }
    }, [kPlayerFolder, name]);
}

export async function logText(page) {
    const bytes = await playerFile(page, 'prog.log');
    return bytes ? Buffer.from(bytes).toString('latin1') : '';
}

// Waits until the log holds the screen's line for the count-th time.
export async function waitForScreen(page, name, count = 1) {
    console.log(`waiting for ${name} (${count})`);
    const line = ` --- ${name} ---\n`;
    await waitFor(`${name} in prog.log`, async () => (await logText(page)).split(line).length > count);
}

// The progress file's three guarded bytes for a level, and the level they hold (null if none).
const kProgressCopies = [[11, 0xa5], [23, 0xc3], [37, 0xe7]];
export function progressBytes(level) {
    return kProgressCopies.map(([add, mask]) => (level + add) ^ mask);
}
export function progressLevel(bytes) {
    if (!bytes || bytes.length !== 3) {
        return null;
    }
    const levels = kProgressCopies.map(([add, mask], i) => (bytes[i] ^ mask) - add);
    return levels.every((level) => level === levels[0]) ? levels[0] : null;
}

// The highest level reached, as the page's file system holds it.
export async function progress(page) {
    return progressLevel(await playerFile(page, 'levels/00.lvl'));
}

// The site's stored player files (IndexedDB, in the layout pre.js reads and writes) as a map of
// paths under the player's folder to bytes; read from a page of the site's origin.
export async function storedFiles(page) {
    return new Map(await page.evaluate((folder) => new Promise((resolve, reject) => {
        const open = indexedDB.open(folder, 21);
        open.onupgradeneeded = () => open.result.createObjectStore('FILE_DATA')
            .createIndex('timestamp', 'timestamp', { unique: false });
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
            const files = [];
            const transaction = open.result.transaction(['FILE_DATA'], 'readonly');
            const cursor = transaction.objectStore('FILE_DATA').openCursor();
            cursor.onsuccess = () => {
                if (cursor.result) {
                    if (cursor.result.value.contents) {
                        files.push([cursor.result.key.slice(folder.length + 1),
                                    Array.from(cursor.result.value.contents)]);
                    }
                    cursor.result.continue();
                }
            };
            transaction.oncomplete = () => {
                open.result.close();
                resolve(files);
            };
        };
    }), kPlayerFolder));
}

// Stores player files as a page of an earlier build did (Emscripten's IDBFS): the folders and
// each file under its full path. Run on a page of the site's origin before the game's.
export async function storeFilesAsBefore(page, files) {
    await page.evaluate(([folder, files]) => new Promise((resolve, reject) => {
        const open = indexedDB.open(folder, 21);
        open.onupgradeneeded = () => open.result.createObjectStore('FILE_DATA')
            .createIndex('timestamp', 'timestamp', { unique: false });
        open.onerror = () => reject(open.error);
        open.onsuccess = () => {
            const transaction = open.result.transaction(['FILE_DATA'], 'readwrite');
            const store = transaction.objectStore('FILE_DATA');
            const now = new Date();
            store.put({ timestamp: now, mode: 0o40777 }, folder);
            for (const [name, bytes] of files) {
                const parts = name.split('/');
                for (let i = 1; i < parts.length; ++i) {
                    store.put({ timestamp: now, mode: 0o40777 }, `${folder}/${parts.slice(0, i).join('/')}`);
                }
                store.put({ timestamp: now, mode: 0o100666, contents: new Uint8Array(bytes) },
                          `${folder}/${name}`);
            }
            transaction.oncomplete = () => {
                open.result.close();
                resolve();
            };
            transaction.onabort = () => reject(transaction.error);
        };
    }), [kPlayerFolder, files]);
}

// Waits until the game's loop has run a whole pass after this call, so that it has taken all the
// input sent before: the loop runs once per animation frame, and of two animation frames of the
// page the second comes after a whole pass that began after the first.
export async function nextFrame(page) {
    await page.evaluate(() => new Promise((resolve) =>
        requestAnimationFrame(() => requestAnimationFrame(resolve))));
}

// A click with no pause: the game's loop hands a press and a release that come before one frame
// to two frames, and the move comes before the press. A click meant for a screen must be sent
// once that screen has started (waitForScreen), or once the game shows the state it is meant for.
export async function click(page, x, y, button = 'left') {
    const at = await pagePoint(page, x, y);
    await page.mouse.move(at.x, at.y, { steps: 4 });
    await page.mouse.down({ button });
    await page.mouse.up({ button });
}

// The chooser's level number under "CHOOSE A LEVEL".
export const kChooserNumber = { x: 470, y: 355, w: 84, h: 36 };

export async function chooserNumber(page) {
    await nextFrame(page);
    return canvasCrop(page, kChooserNumber.x, kChooserNumber.y, kChooserNumber.w, kChooserNumber.h);
}

// The chooser's PLAY, clicked once the chooser is drawn; returns when the level has taken the
// chooser's place on the canvas.
export async function playChosenLevel(page) {
    const chooser = await chooserNumber(page);
    await click(page, 512, 430);
    await waitFor('the level in place of the chooser', async () =>
        !sameBytes(await canvasCrop(page, kChooserNumber.x, kChooserNumber.y, kChooserNumber.w,
                                    kChooserNumber.h), chooser));
}

// The text line of the "LEVEL SOLVED!" panel, and the native replay's picture of it: a frame of
// the pixel session that shows it (level 1 solved, the pointer below the panel).
export const kSolvedText = { x: 330, y: 340, w: 364, h: 60 };
const kSolvedFrame = 320;
export function nativeSolvedPanel(nativeReplay, runDir, pixelSession, workDir) {
    const work = path.join(workDir, 'native');
    fs.rmSync(work, { recursive: true, force: true });
    execFileSync(nativeReplay, [runDir, work, pixelSession, '32', String(kSolvedFrame)], {
        stdio: ['ignore', 'ignore', 'ignore'],
    });
    const frame = readPpm(path.join(work, `native-${kSolvedFrame}.ppm`));
    return crop(frame, kSolvedText.x, kSolvedText.y, kSolvedText.w, kSolvedText.h);
}

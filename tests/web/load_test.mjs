// The page's load of the game's files. When the data come damaged (cut short, not gzip at all,
// or unpacking to another length than the game's script expects), or the script does, the page
// says in its own words that the game could not be loaded, and the game never plays on them. When the data past the
// intro's pictures are slow to unpack, the game shows its first picture and waits for them.
// Usage: node load_test.mjs SITE_DIR
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { click, freshProfile, launch, logText, serveFolders, sleep, waitFor, waitForScreen }
    from './browser.mjs';

const [siteDir] = process.argv.slice(2);
if (!siteDir) {
    console.error('usage: node load_test.mjs SITE_DIR');
    process.exit(2);
}

const packedData = fs.readFileSync(path.join(siteDir, 'plonka.data.gz'));
const data = zlib.gunzipSync(packedData);
const kDamaged = [
    ['plonka.data.gz', 'cut short', packedData.subarray(0, packedData.length >> 1)],
    ['plonka.data.gz', 'not gzip', data.subarray(0, 4096)],
    ['plonka.data.gz', 'a byte short', zlib.gzipSync(data.subarray(0, data.length - 1))],
    ['plonka.data.gz', 'a byte long', zlib.gzipSync(Buffer.concat([data, Buffer.from([0])]))],
    ['plonka.js.gz', 'not gzip', Buffer.from('var Module;')],
];

// Counts the pictures the game puts on the canvas (one per pass that drew) in window.puts.
function countPictures() {
    window.puts = 0;
    const put = CanvasRenderingContext2D.prototype.putImageData;
    CanvasRenderingContext2D.prototype.putImageData = function (...args) {
        ++window.puts;
        return put.apply(this, args);
    };
}

async function loadDamaged(file, name, bytes) {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'plonka-load-'));
    fs.writeFileSync(path.join(work, file), bytes);
    // The damaged file first; the site gives the rest.
    const site = await serveFolders([work, siteDir]);
    const profile = freshProfile();
    const context = await launch(profile, { serviceWorkers: 'block' });
    try {
        const page = context.pages()[0] || (await context.newPage());
        await page.addInitScript(countPictures);
        await page.goto(`${site.url}/`);
        const said = await waitFor(`the page to say ${file} (${name}) could not be loaded`,
                                   () => page.evaluate(() => {
                                       const ended = document.getElementById('ended');
                                       return getComputedStyle(ended).display !== 'none' &&
                                           ended.innerText;
                                   }), 30000);
        if (!said.includes('The game could not be loaded')) {
            throw new Error(`${file} ${name}: the page says ${JSON.stringify(said)}`);
        }
        // The intro's pictures come first and may have been whole: the game may have shown its
        // first picture from them, but no pass after it runs on the damaged rest.
        await sleep(500);
        const puts = await page.evaluate(() => window.puts);
        if (puts > 1) {
            throw new Error(`${file} ${name}: the game played on damaged data (${puts} pictures)`);
        }
        console.log(`${file} ${name}: the page says it could not be loaded`);
    } finally {
        await context.close();
        await site.close();
        fs.rmSync(profile, { recursive: true, force: true });
        fs.rmSync(work, { recursive: true, force: true });
    }
}

// Past this many unpacked bytes of a file, the page's unpacking waits for window.releaseData():
// the game's script and module are smaller, the intro's pictures (first in the data) end before.
const kHoldPast = 4 << 20;

function holdUnpacking(holdPast) {
    const Real = DecompressionStream;
    const held = new Promise((resolve) => { window.releaseData = resolve; });
    window.DecompressionStream = class {
        constructor(format) {
            const real = new Real(format);
            let unpacked = 0;
            this.writable = real.writable;
            this.readable = real.readable.pipeThrough(new TransformStream({
                async transform(chunk, controller) {
                    unpacked += chunk.byteLength;
                    if (unpacked > holdPast) {
                        await held;
                    }
                    controller.enqueue(chunk);
                },
            }));
        }
    };
}

// Loads the page at the address with the data's unpacking held past kHoldPast, runs during(page)
// while it is held, then lets it go and runs after(page).
async function loadHeld(address, during, after) {
    const site = await serveFolders([siteDir]);
    const profile = freshProfile();
    const context = await launch(profile, { serviceWorkers: 'block' });
    try {
        const page = context.pages()[0] || (await context.newPage());
        await page.addInitScript(countPictures);
        await page.addInitScript(holdUnpacking, kHoldPast);
        await page.goto(`${site.url}/${address}`);
        await during(page);
        await page.evaluate(() => window.releaseData());
        await after(page);
    } finally {
        await context.close();
        await site.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
}

async function restHeld() {
    // The game's own levels start with the intro, whose first picture needs only its own files.
    await loadHeld('', async (page) => {
        await waitFor('the first picture with the rest of the data held',
                      () => page.evaluate(() => window.puts >= 1));
        const start = await page.evaluate(() => dataBytesForStart);
        if (!(start < kHoldPast)) {
            throw new Error(`the start reads ${start} bytes, not fewer than the ${kHoldPast} held`);
        }
        // A click would skip the intro, but no pass runs while the rest is unpacked.
        await click(page, 512, 384);
        await sleep(1000);
        const held = await page.evaluate(() => [window.puts, Module.dataArriving]);
        if (held[0] !== 1 || held[1] !== true || (await logText(page)).includes('--- MENU ---')) {
            throw new Error(`the game ran on before its data were in: ${held[0]} pictures`);
        }
        console.log('rest held: the first picture shows, no pass runs after it');
    }, async (page) => {
        // The click waited in the queue and is handled by the first pass after the data are in.
        await waitForScreen(page, 'MENU');
        console.log('rest held: the game plays on once it is in');
    });
    // A link's level is the start itself: nothing starts before every byte is in.
    await loadHeld('?random=42', async (page) => {
        await waitFor('the page to unpack up to the hold',
                      () => page.evaluate(() => typeof FS !== 'undefined'));
        await sleep(1000);
        if (await page.evaluate(() => Module.calledRun === true || window.puts > 0)) {
            throw new Error('a link\'s level started before the data were in');
        }
        console.log('rest held: a link\'s level waits for all of the data');
    }, async (page) => {
        await waitForScreen(page, 'INGAME');
        console.log('rest held: a link\'s level starts once they are in');
    });
}

async function main() {
    for (const [file, name, bytes] of kDamaged) {
        await loadDamaged(file, name, bytes);
    }
    await restHeld();
    console.log('web load passed');
}

main().catch((error) => {
    console.error(error.stack);
    console.error(`FAIL: ${error.message}`);
    process.exit(1);
});

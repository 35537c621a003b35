// The web build beside the desktop build, in one run: the CPU time per frame of each screen at
// rest (the same session on the same fixed clock: the browser's pass per animation frame in the
// test page, apart from asking for the next animation frame, which is shown on its own; the
// native pass through the headless game with the desktop presenter's copy, paced at 60 frames a
// second as the browser's are, and for comparison back to back; each session played three times
// and each frame's median taken, so that a pass another process interrupted counts once), the
// first picture after the page starts loading (loopback, cold: nothing cached or stored, in a
// running browser and in one started on a fresh profile),
// everything the page transfers (raw and gzip) and level 64's hint time (WebAssembly under node
// against native). Prints the figures, the ratios and the goals; it asserts nothing.
// Usage: node web_bench.mjs SITE_DIR PAGE_DIR RUN_DIR NATIVE_FRAME_COST NATIVE_HINT WASM_HINT_JS
//        LEVEL_SOURCE SESSION [LOADS]
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { freshProfile, launch, launchBrowser, serveFolders, waitFor } from '../../tests/web/browser.mjs';

const [siteDir, pageDir, runDir, nativeFrameCost, nativeHint, wasmHint, levelSource, session,
       loadsText] = process.argv.slice(2);
if (!session) {
    console.error('usage: node web_bench.mjs SITE_DIR PAGE_DIR RUN_DIR NATIVE_FRAME_COST ' +
                  'NATIVE_HINT WASM_HINT_JS LEVEL_SOURCE SESSION [LOADS]');
    process.exit(2);
}
const loads = Number(loadsText || 5);

// The windows of the session (ms after its start) where each screen is at rest.
const kScreens = [
    ['intro', 500, 2900],
    ['menu', 3500, 5900],
    ['chooser', 6500, 8900],
    ['level', 9500, 11900],
    ['options', 13000, 15400],
];
const kFrameTime = 20;
// The browser's animation frames a second, which the paced native passes follow.
const kRefreshRate = 60;
// Plays of the session on each side; each frame's time is its median over them.
const kPlays = 3;

function median(values) {
    const sorted = [...values].sort((a, b) => a - b);
    return sorted[Math.floor(sorted.length / 2)];
}

function mean(values) {
    return values.reduce((a, b) => a + b, 0) / values.length;
}

// Mean milliseconds per frame in each screen's window; frame n is drawn at tick (n - 1) * 20.
function perScreen(times) {
    return Object.fromEntries(kScreens.map(([name, from, to]) => {
        const window = times.slice(from / kFrameTime, to / kFrameTime);
        return [name, mean(window)];
    }));
}

// Each frame's median over the plays (arrays of frame times); a frame some play lacks is left
// out.
function frameMedians(plays) {
    const frames = Math.min(...plays.map((times) => times.length));
    return Array.from({ length: frames }, (_, i) => median(plays.map((times) => times[i])));
}

function nativeFrames(depth, rate) {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'plonka-frame-cost-'));
    try {
        const output = execFileSync(nativeFrameCost,
                                    [runDir, path.join(work, 'run'), session, depth, String(rate)],
                                    { encoding: 'latin1', stdio: ['ignore', 'pipe', 'ignore'] });
        return output.trim().split('\n').map((line) => Number(line.split(' ')[1]));
    } finally {
        fs.rmSync(work, { recursive: true, force: true });
    }
}

// The test page's pass times and its times of asking for the next animation frame.
async function browserFrames(page, pageSite, depth) {
    await page.goto(`${pageSite.url}/replay.html?session=screens&depth=${depth}`);
    await waitFor('the frame-cost session to end', () => page.evaluate(() => replay.ended), 120000);
    return page.evaluate(() => [replay.passTimes, replay.scheduleTimes]);
}

// Time from the start of navigation to the first picture put on the canvas, and to the next
// animation frame after it (the first the browser can show it in, once the task that put it ends),
// and the bytes served to the page (the service worker, which copies the site for offline play
// once the game has loaded, is kept out: what it fetches is the same files again, at a moment of
// its own). A cold load: nothing of the site cached or stored. In a running browser (a new context
// of it: a player opening a link), or with a browser started for it on a fresh profile, which
// adds the start of its first page's process and the making of its storage.
async function firstPicture(site, browser) {
    const profile = browser ? null : freshProfile();
    const context = browser
        ? await browser.newContext({ serviceWorkers: 'block', viewport: { width: 1280, height: 800 } })
        : await launch(profile, { serviceWorkers: 'block' });
    try {
        const page = context.pages()[0] || (await context.newPage());
        await page.addInitScript(() => {
            const put = CanvasRenderingContext2D.prototype.putImageData;
            CanvasRenderingContext2D.prototype.putImageData = function (...args) {
                if (window.firstPictureAt === undefined) {
                    window.firstPictureAt = performance.now();
                    requestAnimationFrame(() => {
                        window.firstShownAt = performance.now();
                    });
                }
                return put.apply(this, args);
            };
        });
        site.served.clear();
        await page.goto(`${site.url}/`);
        const shown = await waitFor('the first picture shown', () => page.evaluate(() => window.firstShownAt), 30000);
        const at = await page.evaluate(() => window.firstPictureAt);
        return { ms: at, shownMs: shown, served: new Map(site.served) };
    } finally {
        await context.close();
        if (profile) {
            fs.rmSync(profile, { recursive: true, force: true });
        }
    }
}

function hintMs(command, args) {
    const output = execFileSync(command, args, { encoding: 'latin1', stdio: ['ignore', 'pipe', 'inherit'] });
    const match = output.match(/median_ms ([\d.]+)/);
    if (!match) {
        throw new Error(`no time from ${command}: ${output}`);
    }
    return Number(match[1]);
}

const row = (cells) => console.log(cells.map((c, i) => String(c).padEnd(i === 0 ? 22 : 14)).join(''));
const ms = (value) => `${value.toFixed(3)} ms`;

async function main() {
    const site = await serveFolders([siteDir]);
    // Isolated from other origins, the page's clock counts in microseconds, not in tenths of a
    // millisecond.
    const pageSite = await serveFolders([pageDir], {
        'Cross-Origin-Opener-Policy': 'same-origin',
        'Cross-Origin-Embedder-Policy': 'require-corp',
    });
    const profile = freshProfile();
    const context = await launch(profile);
    try {
        console.log(`CPU per frame at rest (mean of each screen's frames, each frame the median of ` +
                    `${kPlays} plays; goals: browser <= 2 x native at ${kRefreshRate} frames a ` +
                    'second, the menu <= 0.030 ms; "next frame": asking the browser for it)');
        row(['screen', 'browser', 'native', 'ratio', 'next frame', 'native at once']);
        const page = context.pages()[0] || (await context.newPage());
        for (const depth of ['32', '16']) {
            const passes = [];
            const schedules = [];
            const paced = [];
            const atOnce = [];
            for (let play = 0; play < kPlays; ++play) {
                const [pass, schedule] = await browserFrames(page, pageSite, depth);
                passes.push(pass);
                schedules.push(schedule);
                paced.push(nativeFrames(depth, kRefreshRate));
                atOnce.push(nativeFrames(depth, 0));
            }
            const browser = perScreen(frameMedians(passes));
            const asking = perScreen(frameMedians(schedules));
            const native = perScreen(frameMedians(paced));
            const nativeAtOnce = perScreen(frameMedians(atOnce));
            for (const [name] of kScreens) {
                row([`${name} (${depth} bits)`, ms(browser[name]), ms(native[name]),
                     (browser[name] / native[name]).toFixed(2), ms(asking[name]),
                     ms(nativeAtOnce[name])]);
            }
        }
    } finally {
        await context.close();
        fs.rmSync(profile, { recursive: true, force: true });
        await pageSite.close();
    }

    const browser = await launchBrowser();
    try {
        // The two kinds of cold load alternate, so that the machine's other work weighs on both.
        const running = [];
        const started = [];
        for (let i = 0; i < loads; ++i) {
            running.push(await firstPicture(site, browser));
            started.push(await firstPicture(site, null));
        }
        const runs = running;
        console.log(`\nFirst picture after the page starts loading (median of ${loads} cold loads; ` +
                    'goal <= 400 ms; then the next animation frame, the first that can show it)');
        for (const [kind, loaded] of [['in a running browser', running],
                                      ['browser started, fresh profile', started]]) {
            console.log(`  ${kind}: ` + ms(median(loaded.map((r) => r.ms))) +
                        ` (${loaded.map((r) => r.ms.toFixed(0)).join(', ')}); shown ` +
                        ms(median(loaded.map((r) => r.shownMs))) +
                        ` (${loaded.map((r) => r.shownMs.toFixed(0)).join(', ')})`);
        }
        console.log('\nTransferred by one load from a server that compresses nothing (goal: <= 1.5 ' +
                    'MB sent; the gzip column is what a compressing server would send)');
        row(['file', 'bytes sent', 'gzip bytes']);
        let raw = 0;
        let gzip = 0;
        for (const [name, bytes] of [...runs[0].served].sort()) {
            const body = fs.readFileSync(path.join(siteDir, `.${name}`));
            const packed = zlib.gzipSync(body, { level: 9 }).length;
            row([name, bytes, packed]);
            raw += bytes;
            gzip += packed;
        }
        row(['total', raw, gzip]);
    } finally {
        await browser.close();
        await site.close();
    }

    const native = hintMs(nativeHint, [levelSource, '5']);
    const wasm = hintMs(process.execPath, [wasmHint, levelSource, '5']);
    console.log(`\nHint from the start of ${path.basename(levelSource)} (median of 5; goal: ` +
                `wasm <= 1.5 x native): wasm ${ms(wasm)}, native ${ms(native)}, ratio ` +
                (wasm / native).toFixed(2));
}

main().catch((error) => {
    console.error(`FAIL: ${error.message}`);
    process.exit(1);
});

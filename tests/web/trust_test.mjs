// What a player must be able to trust in the browser, one scenario per run: the progress kept
// through a slow first read in a hidden tab, a failed first read and a tab closed mid-level
// (progress), one finger at a time and keys by their place (input), offline play and a new build
// of the site taking the old one's place (offline).
// Usage: node trust_test.mjs progress|input SITE_DIR NATIVE_REPLAY RUN_DIR PIXEL_SESSION WORK_DIR
//        node trust_test.mjs offline SITE_DIR CMAKE PAGE_DIR STAMP_SCRIPT WORK_DIR
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import {
    canvasCrop, click, freshProfile, kSolvedText, launch, logText, nativeSolvedPanel,
    nextFrame, pagePoint, playChosenLevel, progress, progressBytes, progressLevel, sameBytes,
    serveFolders, storeFilesAsBefore, storedFiles, waitFor, waitForScreen, watchForErrors,
} from './browser.mjs';

const [scenario, siteDir, ...rest] = process.argv.slice(2);

// The board's cell centres in game pixels, and the pixel above a column where the mouse sends a
// held piece (a finger sends it to the column under it).
const cellX = (column) => 60 * column - 6;
const cellY = (row) => 60 * row - 6;
const sendX = (column) => 60 * column - 36;

// The stored solutions of levels 1 and 2; level 1's stone sent to column 6 uses its only move.
const kLevelOne = { column: 4, row: 9, goal: 8, wrongGoal: 6 };
const kLevelTwo = { column: 3, row: 7, goal: 6 };

// Makes indexedDB.open in the page slow (its success comes delayMs late) and the page hidden
// (as the browser says it) shortly after the first open, until window.plonkaShow() is called.
function slowReadWhileHidden(delayMs) {
    let hidden = false;
    Object.defineProperty(Document.prototype, 'visibilityState', {
        configurable: true, get: () => (hidden ? 'hidden' : 'visible'),
    });
    Object.defineProperty(Document.prototype, 'hidden', { configurable: true, get: () => hidden });
    const setHidden = (value) => {
        hidden = value;
        document.dispatchEvent(new Event('visibilitychange'));
    };
    window.plonkaShow = () => setHidden(false);
    const open = IDBFactory.prototype.open;
    let first = true;
    IDBFactory.prototype.open = function (...args) {
        const request = open.apply(this, args);
        if (first) {
            first = false;
            setTimeout(() => setHidden(true), 100);
        }
        request.addEventListener('success', (event) => {
            if (event.plonkaLate) {
                return;
            }
            event.stopImmediatePropagation();
            setTimeout(() => {
                const late = new Event('success');
                late.plonkaLate = true;
                request.dispatchEvent(late);
            }, delayMs);
        });
        return request;
    };
}

// Makes the page's first indexedDB.open fail, as a browser that refuses the site its storage.
function failFirstRead() {
    const open = IDBFactory.prototype.open;
    let first = true;
    IDBFactory.prototype.open = function (...args) {
        if (first) {
            first = false;
            throw new DOMException('storage refused by the test', 'UnknownError');
        }
        return open.apply(this, args);
    };
}

// Makes the page's first indexedDB.open never answer, as a store blocked by another page.
function neverAnswerFirstRead() {
    const open = IDBFactory.prototype.open;
    let first = true;
    IDBFactory.prototype.open = function (...args) {
        if (first) {
            first = false;
            return {};
        }
        return open.apply(this, args);
    };
}

// A page of the site's origin that is not the game, to read and write its storage.
async function originPage(context, site) {
    const page = await context.newPage();
    await page.goto(`${site.url}/favicon.png`);
    return page;
}

// The game's page, started until its intro; startLimitMs bounds the wait for its first screen
// (a page whose first read of the store never answers starts only after the read's limit).
async function openGame(context, site, initScript, initArgument, startLimitMs = 15000) {
    const page = await context.newPage();
    if (initScript) {
        await page.addInitScript(initScript, initArgument);
    }
    const watch = watchForErrors(page, (text) => text.includes('could not be read from the browser'));
    await page.goto(`${site.url}/`);
    await waitFor('the game to start', () => page.evaluate(
        () => typeof FS !== 'undefined' && FS.analyzePath('/plonka/levels').exists), startLimitMs);
    await waitForScreen(page, 'INTRO');
    return { page, watch };
}

// From the intro to the chooser, and its PLAY: the highest level reached is in play.
async function playFromIntro(page) {
    await page.keyboard.press('Escape');
    await waitForScreen(page, 'MENU');
    await click(page, 300, 390);
    await waitForScreen(page, 'INGAME');
    await playChosenLevel(page);
}

async function storedProgress(context, site) {
    const page = await originPage(context, site);
    const files = await storedFiles(page);
    await page.close();
    return progressLevel(files.get('levels/00.lvl'));
}

async function solvedPanelShown(page, reference) {
    return sameBytes(await canvasCrop(page, kSolvedText.x, kSolvedText.y, kSolvedText.w,
                                      kSolvedText.h), reference);
}

// Solves a level with the mouse and clicks on to the next one.
async function solveWithMouse(page, move, reference) {
    await click(page, cellX(move.column), cellY(move.row));
    await click(page, sendX(move.goal), cellY(move.row));
    await waitFor('"LEVEL SOLVED!"', () => solvedPanelShown(page, reference), 10000);
    await click(page, 600, 600);
    await waitFor('the next level in place of "LEVEL SOLVED!"',
                  async () => !(await solvedPanelShown(page, reference)));
}

async function withBrowser(options, body) {
    const profile = freshProfile();
    const context = await launch(profile, options);
    try {
        await body(context);
    } finally {
        await context.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
}

async function progressScenario() {
    const [nativeReplay, runDir, pixelSession, workDir] = rest;
    fs.mkdirSync(workDir, { recursive: true });
    const solved = nativeSolvedPanel(nativeReplay, runDir, pixelSession, workDir);
    const site = await serveFolders([siteDir]);
    try {
        // A slow first read while the tab is hidden: the level reached stays stored.
        console.log('slow first read in a hidden tab');
        await withBrowser({}, async (context) => {
            const seed = await originPage(context, site);
            await storeFilesAsBefore(seed, [['levels/00.lvl', progressBytes(3)]]);
            await seed.close();
            const { page, watch } = await openGame(context, site, slowReadWhileHidden, 1500);
            if ((await progress(page)) !== 3) {
                throw new Error(`the game read progress ${await progress(page)}, not 3`);
            }
            await page.evaluate(() => window.plonkaShow());
            await nextFrame(page); // the game has run on the page shown again
            watch.check('the slow read');
            // Read while the page is open: a copy made at its close would hide a loss.
            const stored = await storedProgress(context, site);
            if (stored !== 3) {
                throw new Error(`after a slow first read in a hidden tab the stored progress is ${stored}, not 3`);
            }
        });

        // A first read that fails, or never answers (the game starts after the read's time limit):
        // the game plays, the page says once that progress cannot be kept, and the storage is left
        // alone.
        for (const [what, initScript, startLimitMs] of [
            ['a failed first read', failFirstRead, 15000],
            ['a first read that never answers', neverAnswerFirstRead, 60000],
        ]) {
            console.log(what);
            await withBrowser({}, async (context) => {
                const seed = await originPage(context, site);
                await storeFilesAsBefore(seed, [['levels/00.lvl', progressBytes(3)]]);
                await seed.close();
                const { page, watch } = await openGame(context, site, initScript, undefined, startLimitMs);
                await playFromIntro(page);
                await click(page, 950, 730); // MENU: leaving the level writes the progress
                await waitForScreen(page, 'MENU', 2);
                if ((await progress(page)) !== 1) {
                    throw new Error(`after ${what} the game has progress ${await progress(page)}, not 1`);
                }
                const notices = await page.evaluate(() => Array.from(document.querySelectorAll('[role=alert]'))
                    .filter((element) => element.checkVisibility())
                    .map((element) => element.textContent));
                watch.check(what);
                await page.close({ runBeforeUnload: true });
                const stored = await storedProgress(context, site);
                if (stored !== 3) {
                    throw new Error(`after ${what} the page wrote to its storage: progress ${stored}, not 3`);
                }
                if (notices.length !== 1 || !/progress cannot be kept/.test(notices[0])) {
                    throw new Error(`after ${what} the page does not say that progress cannot be kept: ${JSON.stringify(notices)}`);
                }
            });
        }

        // Levels 1 and 2 solved, the tab closed in level 3: a new page offers level 3.
        console.log('tab closed mid-level');
        await withBrowser({}, async (context) => {
            const { page, watch } = await openGame(context, site);
            await playFromIntro(page);
            await solveWithMouse(page, kLevelOne, solved);
            await solveWithMouse(page, kLevelTwo, solved);
            watch.check('two levels solved');
            const closed = page.waitForEvent('close');
            await page.close({ runBeforeUnload: true });
            await closed;
            const again = await openGame(context, site);
            if ((await progress(again.page)) !== 3) {
                throw new Error(`after the tab was closed in level 3 the game offers level ${await progress(again.page)}`);
            }
        });
        console.log('web progress kept passed');
    } finally {
        await site.close();
    }
}

// Touch points through Chromium's touch input: the page sees pointer events of type "touch"; the
// game runs a frame on each change of the fingers before the next.
async function touch(page, cdp, type, points) {
    await cdp.send('Input.dispatchTouchEvent', { type, touchPoints: points });
    await nextFrame(page);
}

async function inputScenario() {
    const [nativeReplay, runDir, pixelSession, workDir] = rest;
    fs.mkdirSync(workDir, { recursive: true });
    const solved = nativeSolvedPanel(nativeReplay, runDir, pixelSession, workDir);
    const site = await serveFolders([siteDir]);
    try {
        await withBrowser({ hasTouch: true }, async (context) => {
            const { page, watch } = await openGame(context, site);
            const cdp = await context.newCDPSession(page);
            await playFromIntro(page);

            // H by its place on a Russian layout: the hint is given.
            console.log('a key by its place');
            for (const type of ['keyDown', 'keyUp']) {
                await cdp.send('Input.dispatchKeyEvent', {
                    type, key: '\u0440', code: 'KeyH', text: type === 'keyDown' ? '\u0440' : undefined,
                    windowsVirtualKeyCode: 72,
                });
            }
            await waitFor('the hint in prog.log', async () => (await logText(page)).includes('Hint: '), 10000);

            // A stone held by one finger: a second finger's tap above the wrong column sends
            // nothing; the first finger lifted, a tap above the right column solves the level.
            console.log('a second finger');
            const stone = await pagePoint(page, cellX(kLevelOne.column), cellY(kLevelOne.row));
            const wrong = await pagePoint(page, cellX(kLevelOne.wrongGoal), cellY(kLevelOne.row));
            const right = await pagePoint(page, cellX(kLevelOne.goal), cellY(kLevelOne.row));
            const first = { x: stone.x, y: stone.y, id: 1 };
            const second = { x: wrong.x, y: wrong.y, id: 2 };
            await touch(page, cdp, 'touchStart', [first]);
            await touch(page, cdp, 'touchStart', [first, second]);
            await touch(page, cdp, 'touchMove', [first, { ...second, x: second.x + 30 }]);
            await touch(page, cdp, 'touchEnd', [first]);
            await touch(page, cdp, 'touchEnd', []);
            await touch(page, cdp, 'touchStart', [{ x: right.x, y: right.y, id: 3 }]);
            await touch(page, cdp, 'touchEnd', []);
            await waitFor('"LEVEL SOLVED!" after the right tap', () => solvedPanelShown(page, solved), 10000);
            watch.check('input');
        });
        console.log('web input passed');
    } finally {
        await site.close();
    }
}

// The build's name in a site's service worker.
function siteVersion(dir) {
    const match = fs.readFileSync(path.join(dir, 'sw.js'), 'latin1').match(/const version = '(\w+)'/);
    if (!match) {
        throw new Error(`no build name in ${dir}/sw.js`);
    }
    return match[1];
}

// A second build of the site: its page and its program marked, named anew by the build's stamp.
function secondBuild(cmake, pageDir, stamp, workDir) {
    const templates = path.join(workDir, 'templates');
    const site = path.join(workDir, 'site-b');
    fs.rmSync(workDir, { recursive: true, force: true });
    fs.mkdirSync(templates, { recursive: true });
    fs.cpSync(siteDir, site, { recursive: true });
    fs.copyFileSync(path.join(pageDir, 'sw.js'), path.join(templates, 'sw.js'));
    fs.writeFileSync(path.join(templates, 'index.html'), fs.readFileSync(path.join(pageDir, 'index.html'), 'latin1')
        .replace('<title>', '<meta name="plonka-test-build" content="B">\n<title>'), 'latin1');
    const program = path.join(site, 'plonka.js');
    fs.writeFileSync(program, `var plonkaTestBuild = 'B';\n${fs.readFileSync(program, 'latin1')}`, 'latin1');
    execFileSync(cmake, [`-DPAGE_DIR=${templates}`, `-DSITE_DIR=${site}`, '-P', stamp], { stdio: 'ignore' });
    return site;
}

// The page's build as it runs: its name, its marks, and the build names its files were asked by.
async function pageBuild(page) {
    return page.evaluate(() => ({
        version: plonkaVersion,
        page: document.querySelector('meta[name=plonka-test-build]') ? 'B' : 'A',
        program: typeof plonkaTestBuild === 'undefined' ? 'A' : plonkaTestBuild,
        asked: performance.getEntriesByType('resource').map((entry) => new URL(entry.name))
            .filter((url) => /^\/plonka\./.test(url.pathname))
            .map((url) => url.searchParams.get('v')),
    }));
}

async function reloadAndStart(page) {
    await page.reload();
    await waitFor('the game to start', () => page.evaluate(() => typeof FS !== 'undefined'));
    await waitForScreen(page, 'INTRO');
}

function checkBuild(build, version, mark, when) {
    const mixed = build.page !== mark || build.program !== mark ||
        build.asked.length !== 3 || build.asked.some((asked) => asked !== version);
    if (build.version !== version || mixed) {
        throw new Error(`${when}: the page runs ${JSON.stringify(build)}, not build ${mark} (${version}) whole`);
    }
}

async function offlineScenario() {
    const [cmake, pageDir, stamp, workDir] = rest;
    const siteB = secondBuild(cmake, pageDir, stamp, workDir);
    const versions = { A: siteVersion(siteDir), B: siteVersion(siteB) };
    const roots = [siteDir];
    const site = await serveFolders(roots);
    try {
        await withBrowser({}, async (context) => {
            const { page, watch } = await openGame(context, site);
            console.log('waiting for the site to be kept');
            await waitFor('the build\'s cache', () => page.evaluate(async (name) =>
                (await caches.keys()).includes(name) && navigator.serviceWorker.controller !== null,
            `plonka-${versions.A}`));

            console.log('offline reload');
            await context.setOffline(true);
            await reloadAndStart(page);
            checkBuild(await pageBuild(page), versions.A, 'A', 'offline after one visit');
            await context.setOffline(false);

            console.log('a new build');
            roots[0] = siteB;
            await reloadAndStart(page);
            checkBuild(await pageBuild(page), versions.B, 'B', 'the load after a new build');
            await waitFor('only the new build\'s cache', () => page.evaluate(async (name) =>
                JSON.stringify(await caches.keys()) === JSON.stringify([name]), `plonka-${versions.B}`));
            await context.setOffline(true);
            await reloadAndStart(page);
            checkBuild(await pageBuild(page), versions.B, 'B', 'offline after the new build');
            watch.check('offline');
        });
        console.log('web offline passed');
    } finally {
        await site.close();
    }
}

const scenarios = { progress: progressScenario, input: inputScenario, offline: offlineScenario };
if (!scenarios[scenario] || rest.length !== 4) {
    console.error('usage: node trust_test.mjs progress|input SITE_DIR NATIVE_REPLAY RUN_DIR PIXEL_SESSION WORK_DIR\n' +
                  '       node trust_test.mjs offline SITE_DIR CMAKE PAGE_DIR STAMP_SCRIPT WORK_DIR');
    process.exit(2);
}
scenarios[scenario]().catch((error) => {
    console.error(error.stack);
    console.error(`FAIL: ${error.message}`);
    process.exit(1);
});

// The page as a phone player meets it, one scenario per run: a finger's tap aims at the column
// under it (aim); Hint and Share from the page bar by tap and by keyboard (bar); the address that
// follows the level in play (address); links with trailing punctuation and damaged links
// (links); the bytes a plain static server sends and the loading bar on a slow network (loading);
// the portrait layout (portrait).
// Usage: node phone_test.mjs aim SITE_DIR NATIVE_REPLAY RUN_DIR PIXEL_SESSION WORK_DIR
//        node phone_test.mjs bar|address|links|loading|portrait SITE_DIR
import fs from 'node:fs';
import {
    click, freshProfile, kSolvedText, launch, logText, nativeSolvedPanel, nextFrame, pagePoint,
    playChosenLevel, canvasCrop, sameBytes, serveFolders, waitFor, waitForScreen, watchForErrors,
} from './browser.mjs';

const [scenario, siteDir, ...rest] = process.argv.slice(2);

// A phone held sideways and upright, in CSS pixels.
const kLandscape = { width: 844, height: 390 };
const kPortrait = { width: 390, height: 844 };
// The most a first load may transfer from a server that compresses nothing.
const kMostBytes = 1500000;

const cellX = (column) => 60 * column - 6;
const cellY = (row) => 60 * row - 6;
const sendX = (column) => 60 * column - 36;

// Level 1's stored solution, one move.
const kLevelOne = { column: 4, row: 9, goal: 8 };

async function withPage(options, body) {
    const profile = freshProfile();
    const context = await launch(profile, options);
    try {
        const page = context.pages()[0] || (await context.newPage());
        await body(page, context);
    } finally {
        await context.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
}

async function withSite(body) {
    const site = await serveFolders([siteDir]);
    try {
        await body(site);
    } finally {
        await site.close();
    }
}

const phone = (viewport) => ({ viewport, hasTouch: true, isMobile: true });

// The game's page at the site's address with query, once its first screen (named) has started.
async function openGame(page, site, query, screen) {
    const watch = watchForErrors(page);
    await page.goto(`${site.url}/${query}`);
    await waitFor('the game to start', () => page.evaluate(() => typeof FS !== 'undefined'));
    await waitForScreen(page, screen);
    return watch;
}

// A finger's tap at a game pixel; the game runs a frame after the press and after the lift.
async function tap(page, cdp, x, y) {
    const at = await pagePoint(page, x, y);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: at.x, y: at.y, id: 1 }] });
    await nextFrame(page);
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
    await nextFrame(page);
}

async function hintLines(page) {
    return (await logText(page)).split('\n').filter((line) => line.startsWith('Hint: the piece'));
}

// From the intro to level 1 of the set, with the finger.
async function playLevelOne(page, cdp) {
    await page.keyboard.press('Escape');
    await waitForScreen(page, 'MENU');
    await tap(page, cdp, 300, 390);
    await waitForScreen(page, 'INGAME');
    await playChosenLevel(page);
}

async function aimScenario() {
    const [nativeReplay, runDir, pixelSession, workDir] = rest;
    fs.mkdirSync(workDir, { recursive: true });
    const solved = nativeSolvedPanel(nativeReplay, runDir, pixelSession, workDir);
    await withSite((site) => withPage(phone(kLandscape), async (page, context) => {
        const watch = await openGame(page, site, '', 'INTRO');
        const cdp = await context.newCDPSession(page);
        await playLevelOne(page, cdp);
        const move = kLevelOne;
        // Picked, then a tap 20 pixels right of the stone's centre: the stone goes back to its
        // place and the level's only move is left.
        await tap(page, cdp, cellX(move.column), cellY(move.row));
        await tap(page, cdp, cellX(move.column) + 20, cellY(move.row));
        // Picked again and sent by a tap 20 pixels right of the goal column's centre.
        await tap(page, cdp, cellX(move.column), cellY(move.row));
        await tap(page, cdp, cellX(move.goal) + 20, cellY(move.row));
        await waitFor('"LEVEL SOLVED!" after the taps', async () => sameBytes(
            await canvasCrop(page, kSolvedText.x, kSolvedText.y, kSolvedText.w, kSolvedText.h),
            solved), 10000);
        watch.check('aim');
    }));
    console.log('web phone aim passed');
}

// The page bar's buttons, pressed by a finger and from the keyboard (Tab to the button, then
// Enter or Space).
async function pressByTap(page, id) {
    await page.tap(`#${id}`);
}
async function pressByKeys(page, id, key) {
    for (let i = 0; i < 8 && (await page.evaluate(() => document.activeElement.id)) !== id; ++i) {
        await page.keyboard.press('Tab');
    }
    if ((await page.evaluate(() => document.activeElement.id)) !== id) {
        throw new Error(`Tab never reaches #${id}`);
    }
    await page.keyboard.press(key);
}

async function barScenario() {
    const presses = [['by tap', pressByTap, null], ['by Enter', pressByKeys, 'Enter'],
                     ['by Space', pressByKeys, ' ']];
    await withSite(async (site) => {
        for (const [how, press, key] of presses) {
            console.log(`the page bar ${how}`);
            await withPage(phone(kLandscape), async (page, context) => {
                await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: site.url });
                const watch = await openGame(page, site, '', 'INTRO');
                const cdp = await context.newCDPSession(page);
                await playLevelOne(page, cdp);
                await press(page, 'hint', key);
                await waitFor('a hint in prog.log', async () => (await hintLines(page)).length === 1, 10000);
                await press(page, 'share', key);
                const link = await page.evaluate(() => location.href);
                await waitFor('the page saying the link is copied', () => page.evaluate(
                    (link) => document.getElementById('said').textContent === `Link copied: ${link}`, link));
                const copied = await page.evaluate(() => navigator.clipboard.readText());
                if (copied !== link) {
                    throw new Error(`copied "${copied}", not the page's address ${link}`);
                }
                watch.check(`the page bar ${how}`);
            });
        }
    });
    console.log('web phone bar passed');
}

// A generated level played by its hints, with the mouse; returns once it is solved.
async function solveByHints(page, moves) {
    for (let played = 0; played < moves; ++played) {
        const before = (await hintLines(page)).length;
        await waitFor('a new hint', async () => {
            await page.keyboard.press('h');
            await nextFrame(page);
            return (await hintLines(page)).length > before;
        }, 20000);
        const line = (await hintLines(page)).at(-1);
        const [, column, row, goal] = line.match(/column (\d+), row (\d+) toward column (\d+)/).map(Number);
        await click(page, cellX(column), cellY(row));
        await click(page, sendX(goal), cellY(row));
    }
}

async function addressScenario() {
    await withSite((site) => withPage({}, async (page) => {
        const watch = await openGame(page, site, '?random=42&moves=3', 'INGAME');
        await waitFor('level 42 made', async () => (await logText(page)).includes('Generated level, seed 42'), 30000);
        await page.evaluate(() => { window.plonkaSamePage = true; });
        if ((await page.evaluate(() => location.search)) !== '?random=42&moves=3') {
            throw new Error(`the address of seed 42 is ${await page.evaluate(() => location.href)}`);
        }
        await solveByHints(page, 3);
        // Clicks beside the board do nothing until the level is solved; then one brings the next.
        await waitFor('the address of seed 43', async () => {
            await click(page, 780, 100);
            await nextFrame(page);
            return page.evaluate(
                () => location.search === '?random=43&moves=3' && window.plonkaSamePage === true);
        }, 30000);
        watch.check('address');
    }));
    console.log('web phone address passed');
}

async function endedText(page) {
    return page.evaluate(() => getComputedStyle(document.getElementById('ended')).display !== 'none' &&
        document.body.innerText);
}

async function linksScenario() {
    // Links as chat programs and hands pass them on: each plays what it names.
    const forgiven = [
        ['?random=42&moves=3)', '?random=42&moves=3'],
        ['?random=42.', '?random=42&moves=6'],
        ['?daily%20', '?daily'],
    ];
    // Damaged links: a character changed inside a code, a seed that is no number, a seed out of
    // range (which the game itself refuses), moves out of range, two levels at once.
    const damaged = ['?level=AAAAAAAAAA', '?random=4x2', '?random=99999999999', '?random=1&moves=99',
                     '?daily&random=3', '?level=../levels/01.lvl'];
    await withSite(async (site) => {
        for (const [link, address] of forgiven) {
            console.log(`the link ${link}`);
            await withPage({}, async (page) => {
                const watch = await openGame(page, site, link, 'INGAME');
                await waitFor(`the address ${address}`, () => page.evaluate(
                    (address) => location.search === address, address));
                watch.check(link);
            });
        }
        for (const link of damaged) {
            console.log(`the damaged link ${link}`);
            // (The service worker, which would copy the site while the page is left, stays out.)
            await withPage({ serviceWorkers: 'block' }, async (page) => {
                const watch = watchForErrors(page);
                await page.goto(`${site.url}/${link}`);
                const text = await waitFor('the damaged link page', () => endedText(page));
                if (!text.includes('This link is damaged') || /plonka|--|level code|Try/.test(text)) {
                    throw new Error(`the page for ${link} reads:\n${text}`);
                }
                if ((await page.textContent('#again')) !== 'Play the game') {
                    throw new Error(`the damaged link's page offers "${await page.textContent('#again')}"`);
                }
                await Promise.all([page.waitForNavigation(), page.click('#again')]);
                await waitForScreen(page, 'INTRO');
                watch.check(link);
            });
        }
    });
    console.log('web phone links passed');
}

async function loadingScenario() {
    await withSite(async (site) => {
        console.log('the bytes of a first load');
        await withPage({ serviceWorkers: 'block' }, async (page) => {
            site.served.clear();
            await openGame(page, site, '', 'INTRO');
            const total = [...site.served.values()].reduce((a, b) => a + b, 0);
            console.log(`transferred ${total} bytes: ${JSON.stringify([...site.served])}`);
            if (total > kMostBytes) {
                throw new Error(`a first load transfers ${total} bytes, more than ${kMostBytes}`);
            }
        });
        console.log('the loading bar at 4 Mbit/s');
        await withPage({ serviceWorkers: 'block' }, async (page, context) => {
            const cdp = await context.newCDPSession(page);
            await cdp.send('Network.enable');
            await cdp.send('Network.emulateNetworkConditions', {
                offline: false, latency: 40, downloadThroughput: 500000, uploadThroughput: 500000,
            });
            const seen = new Set();
            await page.goto(`${site.url}/`, { waitUntil: 'commit' });
            await waitFor('the loading bar at its end', async () => {
                const shown = await page.evaluate(() => {
                    const bar = document.getElementById('loading');
                    return bar && !bar.hidden ? Number(bar.getAttribute('aria-valuenow')) : null;
                });
                if (shown !== null) {
                    seen.add(shown);
                }
                return shown === null && seen.size > 0;
            }, 30000);
            const between = [...seen].filter((percent) => percent > 0 && percent < 100);
            if (between.length < 3) {
                throw new Error(`the loading bar showed only ${[...seen].join(', ')} per cent`);
            }
        });
    });
    console.log('web phone loading passed');
}

async function portraitScenario() {
    await withSite((site) => withPage(phone(kPortrait), async (page) => {
        const watch = await openGame(page, site, '', 'INTRO');
        const layout = await page.evaluate(() => {
            const box = (id) => document.getElementById(id).getBoundingClientRect();
            return { canvas: box('canvas'), bar: box('bar'), turn: box('turn'),
                     turnShown: getComputedStyle(document.getElementById('turn')).display !== 'none' };
        });
        const fail = (what) => { throw new Error(`${what}: ${JSON.stringify(layout)}`); };
        if (!layout.turnShown || layout.turn.height === 0) {
            fail('no note to turn the phone');
        }
        if (layout.canvas.width !== kPortrait.width ||
            Math.abs(layout.canvas.height - kPortrait.width * 3 / 4) > 1) {
            fail('the picture does not take the whole width');
        }
        if (layout.bar.top < layout.canvas.bottom) {
            fail('the page bar lies over the picture');
        }
        watch.check('portrait');
    }));
    console.log('web phone portrait passed');
}

const scenarios = {
    aim: [aimScenario, 4], bar: [barScenario, 0], address: [addressScenario, 0],
    links: [linksScenario, 0], loading: [loadingScenario, 0], portrait: [portraitScenario, 0],
};
if (!scenarios[scenario] || !siteDir || rest.length !== scenarios[scenario][1]) {
    console.error('usage: node phone_test.mjs aim SITE_DIR NATIVE_REPLAY RUN_DIR PIXEL_SESSION WORK_DIR\n' +
                  '       node phone_test.mjs bar|address|links|loading|portrait SITE_DIR');
    process.exit(2);
}
scenarios[scenario][0]().catch((error) => {
    console.error(error.stack);
    console.error(`FAIL: ${error.message}`);
    process.exit(1);
});

// Plays the web build in headless Chromium as a player would: the intro, Escape, the menu, PLAY,
// the chooser, level 1 by its stored solution (the stone picked with the mouse and put back with
// the right button, then the move dragged by a finger), "LEVEL SOLVED!" on the canvas, a reload
// that offers level 2, the speed set in the options kept through a reload and a browser restart,
// and End with the page that says the game has ended. Fails on any page or console error.
// Usage: node play_test.mjs SITE_DIR NATIVE_REPLAY RUN_DIR PIXEL_SESSION WORK_DIR
import fs from 'node:fs';
import {
    canvasCrop, chooserNumber, click, freshProfile, kSolvedText, launch, logText, nativeSolvedPanel,
    nextFrame, pagePoint, playChosenLevel, playerFile, progress, sameBytes, serveFolders, waitFor,
    waitForScreen, watchForErrors,
} from './browser.mjs';

const [siteDir, nativeReplay, runDir, pixelSession, workDir] = process.argv.slice(2);
if (!workDir) {
    console.error('usage: node play_test.mjs SITE_DIR NATIVE_REPLAY RUN_DIR PIXEL_SESSION WORK_DIR');
    process.exit(2);
}

// Level 1's stored solution, one move: column 4, row 9 toward column 8.
const kLevelOneMove = { column: 4, row: 9, goal: 8 };
// The options screen's slider track with its knob.
const kSlider = { x: 270, y: 410, w: 484, h: 60 };

// The cell's centre of the board in game pixels.
const cellX = (column) => 60 * column - 6;
const cellY = (row) => 60 * row - 6;

async function region(page, r) {
    return canvasCrop(page, r.x, r.y, r.w, r.h);
}

async function speed(page) {
    const bytes = await playerFile(page, 'speed.cfg');
    return bytes ? Number.parseInt(Buffer.from(bytes).toString('latin1'), 10) : null;
}

// A finger pressed at one game pixel, dragged to another and lifted, through Chromium's touch
// input (the page sees pointer events of type "touch"); the game runs a frame after each step, so
// that it picks the stone where the finger came down and carries it along the way.
async function touchDrag(page, cdp, from, to) {
    const start = await pagePoint(page, from.x, from.y);
    const end = await pagePoint(page, to.x, to.y);
    const touch = (type, p) =>
        cdp.send('Input.dispatchTouchEvent', {
            type,
            touchPoints: type === 'touchEnd' ? [] : [{ x: p.x, y: p.y, id: 1 }],
        });
    await touch('touchStart', start);
    await nextFrame(page);
    for (let step = 1; step <= 10; ++step) {
        await touch('touchMove', {
            x: start.x + ((end.x - start.x) * step) / 10,
            y: start.y + ((end.y - start.y) * step) / 10,
        });
        await nextFrame(page);
    }
    await touch('touchEnd', end);
}

async function openGame(context, site) {
    const page = context.pages()[0] || (await context.newPage());
    const watch = watchForErrors(page);
    await page.goto(`${site.url}/`);
    await waitFor('the game to start', () => page.evaluate(() => typeof FS !== 'undefined'));
    await waitForScreen(page, 'INTRO');
    return { page, watch };
}

async function main() {
    fs.mkdirSync(workDir, { recursive: true });
    const solvedReference = nativeSolvedPanel(nativeReplay, runDir, pixelSession, workDir);
    const site = await serveFolders([siteDir]);
    const profile = freshProfile();
    let context = await launch(profile, { hasTouch: true });
    try {
        let { page, watch } = await openGame(context, site);
        const cdp = await context.newCDPSession(page);

        // The intro, skipped with Escape; the menu's PLAY; the chooser's PLAY.
        await page.keyboard.press('Escape');
        await waitForScreen(page, 'MENU');
        await click(page, 300, 390);
        await waitForScreen(page, 'INGAME');
        const chooserLevelOne = await chooserNumber(page);
        await playChosenLevel(page);

        // Level 1: the stone picked with the mouse and put back with the right button, then the
        // stored move dragged by a finger from the stone to its goal column.
        const move = kLevelOneMove;
        await click(page, cellX(move.column), cellY(move.row));
        await click(page, cellX(move.column) + 40, cellY(move.row), 'right');
        await touchDrag(page, cdp, { x: cellX(move.column), y: cellY(move.row) },
                        { x: cellX(move.goal), y: cellY(move.row) });
        await waitFor('"LEVEL SOLVED!" on the canvas', async () =>
            sameBytes(await region(page, kSolvedText), solvedReference), 10000);
        watch.check('level 1');

        // On to level 2 (progress 2 is kept when the level is left), back to the menu.
        await click(page, 600, 600);
        await waitFor('level 2 in place of "LEVEL SOLVED!"', async () =>
            !sameBytes(await region(page, kSolvedText), solvedReference));
        await click(page, 950, 730);
        await waitForScreen(page, 'MENU', 2);
        await waitFor('progress 2 in the player\'s files', async () => (await progress(page)) === 2);

        // Options: drag the slider's knob to x 500 (speed 691), READY.
        await click(page, 400, 520);
        await waitForScreen(page, 'OPTIONS');
        const knob = await pagePoint(page, 500, 440);
        await page.mouse.move(knob.x, knob.y, { steps: 4 });
        await page.mouse.down();
        await nextFrame(page);
        await page.mouse.move(knob.x + 40, knob.y, { steps: 4 });
        await nextFrame(page);
        await page.mouse.move(knob.x, knob.y, { steps: 4 });
        await nextFrame(page);
        await page.mouse.up();
        await page.mouse.move(10, 10);
        await nextFrame(page);
        const sliderSet = await region(page, kSlider);
        await click(page, 510, 510);
        await waitForScreen(page, 'MENU', 3);
        await waitFor('speed 691 in speed.cfg', async () => (await speed(page)) === 691);
        watch.check('options');

        // A reload: the player's files come back from IndexedDB; the chooser offers level 2 and
        // the options show the speed set.
        await page.reload();
        await waitForScreen(page, 'INTRO');
        if ((await progress(page)) !== 2 || (await speed(page)) !== 691) {
            throw new Error(`after a reload: progress ${await progress(page)}, speed ${await speed(page)}`);
        }
        await page.keyboard.press('Escape');
        await waitForScreen(page, 'MENU');
        await click(page, 300, 390);
        await waitForScreen(page, 'INGAME');
        if (sameBytes(await chooserNumber(page), chooserLevelOne)) {
            throw new Error('after a reload the chooser still offers level 1');
        }
        await playChosenLevel(page);
        await click(page, 950, 730);
        await waitForScreen(page, 'MENU', 2);
        await click(page, 400, 520);
        await waitForScreen(page, 'OPTIONS');
        await page.mouse.move(10, 10);
        await nextFrame(page);
        if (!sameBytes(await region(page, kSlider), sliderSet)) {
            throw new Error('after a reload the slider is not where it was set');
        }
        await click(page, 510, 510);
        await waitForScreen(page, 'MENU', 3);
        watch.check('after the reload');

        // A browser restart on the same profile keeps the player's files too.
        await context.close();
        context = await launch(profile, { hasTouch: true });
        ({ page, watch } = await openGame(context, site));
        if ((await progress(page)) !== 2 || (await speed(page)) !== 691) {
            throw new Error(`after a restart: progress ${await progress(page)}, speed ${await speed(page)}`);
        }

        // End: the game ends and the page says so.
        await page.keyboard.press('Escape');
        await waitForScreen(page, 'MENU');
        await page.keyboard.press('End');
        await waitFor('the ended page', () =>
            page.evaluate(() => getComputedStyle(document.getElementById('ended')).display !== 'none'));
        const log = await logText(page);
        if (!log.includes('--- Programmende ---')) {
            throw new Error(`the log has no end line:\n${log}`);
        }
        watch.check('at the end');
        console.log('web play-through passed');
    } finally {
        await context.close();
        await site.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
}

main().catch((error) => {
    console.error(error.stack);
    console.error(`FAIL: ${error.message}`);
    process.exit(1);
});

// The game in headless Chromium without a pointer, one scenario per run: from the intro to level 1
// and its stored solution by keys alone (keys); the same by a gamepad, a stand-in standard pad
// behind navigator.getGamepads plugged in once the game runs, the pads read in no frame before it
// comes or after it goes (gamepad); the page bar's buttons reached with Tab and pressed with Enter
// without the game taking the key, keys reaching the game while a button has the focus, and the
// focus given back by a press on the picture (focus). The mouse never moves over the picture in
// the first two.
// Usage: node keys_test.mjs keys|gamepad SITE_DIR NATIVE_REPLAY RUN_DIR PIXEL_SESSION WORK_DIR
//        node keys_test.mjs focus SITE_DIR
import fs from 'node:fs';
import {
    canvasCrop, chooserNumber, click, freshProfile, kChooserNumber, kSolvedText, launch, logText,
    nativeSolvedPanel, nextFrame, sameBytes, serveFolders, waitFor, waitForScreen, watchForErrors,
} from './browser.mjs';

const [scenario, siteDir, ...rest] = process.argv.slice(2);

// Level 1's stored solution, "4,9>8": the stone at column 4, row 9 sent to column 8.
const kLevelOne = { column: 4, row: 9, goal: 8 };
// The page bar's buttons in the order Tab reaches them.
const kBarButtons = ['hint', 'fullscreen', 'share', 'sound-button'];

async function withGame(options, body) {
    const site = await serveFolders([siteDir]);
    const profile = freshProfile();
    const context = await launch(profile, options);
    try {
        const page = context.pages()[0] || (await context.newPage());
        await body(page, context, site);
    } finally {
        await context.close();
        await site.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
}

async function openGame(page, site) {
    const watch = watchForErrors(page);
    await page.goto(`${site.url}/`);
    await waitFor('the game to start', () => page.evaluate(() => typeof FS !== 'undefined'));
    await waitForScreen(page, 'INTRO');
    return watch;
}

// The moves of a stored solution's step as the player's actions: the cursor to the top-left cell
// (held against the field's edges), over to the stone, picked up, over to the goal column, sent.
function solutionActions(move) {
    const actions = [];
    const repeat = (action, times) => {
        for (let i = 0; i < times; ++i) {
            actions.push(action);
        }
    };
    repeat('up', 11);
    repeat('left', 11);
    repeat('right', move.column - 1);
    repeat('down', move.row - 1);
    actions.push('act');
    repeat(move.goal > move.column ? 'right' : 'left', Math.abs(move.goal - move.column));
    actions.push('act');
    return actions;
}

// From the intro through the menu's PLAY and the chooser's PLAY into level 1, then its solution,
// each action by press(action); returns once "LEVEL SOLVED!" shows as the native build draws it.
async function playLevelOne(page, press, solved) {
    await press('act');
    await waitForScreen(page, 'MENU');
    await press('act');
    await waitForScreen(page, 'INGAME');
    const chooser = await chooserNumber(page);
    await press('act');
    await waitFor('the level in place of the chooser', async () => !sameBytes(
        await canvasCrop(page, kChooserNumber.x, kChooserNumber.y, kChooserNumber.w,
                         kChooserNumber.h), chooser));
    for (const action of solutionActions(kLevelOne)) {
        await press(action);
    }
    await waitFor('"LEVEL SOLVED!" on the canvas', async () => sameBytes(
        await canvasCrop(page, kSolvedText.x, kSolvedText.y, kSolvedText.w, kSolvedText.h),
        solved), 10000);
}

function solvedPanel() {
    const [nativeReplay, runDir, pixelSession, workDir] = rest;
    fs.mkdirSync(workDir, { recursive: true });
    return nativeSolvedPanel(nativeReplay, runDir, pixelSession, workDir);
}

async function keysScenario() {
    const solved = solvedPanel();
    const kKeys = { up: 'ArrowUp', down: 'ArrowDown', left: 'ArrowLeft', right: 'ArrowRight',
                    act: 'Enter' };
    await withGame({}, async (page, context, site) => {
        const watch = await openGame(page, site);
        await playLevelOne(page, async (action) => {
            await page.keyboard.press(kKeys[action]);
            await nextFrame(page);
        }, solved);
        watch.check('keys');
    });
    console.log('web keys passed');
}

// A standard pad that the test holds in window.plonkaPad: navigator.getGamepads gives it once it
// is plugged in, with the buttons and axes the test sets between frames.
function standInPad() {
    window.plonkaPad = {
        id: 'stand-in pad', index: 0, connected: true, mapping: 'standard', timestamp: 0,
        axes: [0, 0, 0, 0],
        buttons: Array.from({ length: 17 }, () => ({ pressed: false, touched: false, value: 0 })),
    };
    window.plonkaPadPlugged = false;
    window.plonkaPadReads = 0;
    navigator.getGamepads = () => {
        window.plonkaPadReads += 1;
        return [window.plonkaPadPlugged ? window.plonkaPad : null, null, null, null];
    };
}

// The page asks for the pads in no frame while none is connected.
async function expectNoReads(page, when) {
    const before = await page.evaluate(() => window.plonkaPadReads);
    for (let frame = 0; frame < 10; ++frame) {
        await nextFrame(page);
    }
    const after = await page.evaluate(() => window.plonkaPadReads);
    if (after !== before) {
        throw new Error(`${when}, the page read the pads ${after - before} times in 20 frames`);
    }
}

// The standard layout's A (south) and D-pad buttons, and the left stick's axes and directions.
const kPadButtons = { act: 0, up: 12, down: 13, left: 14, right: 15 };
const kStick = { down: [1, 1], right: [0, 1] };

async function gamepadScenario() {
    const solved = solvedPanel();
    await withGame({}, async (page, context, site) => {
        await page.addInitScript(standInPad);
        const watch = await openGame(page, site);
        await expectNoReads(page, 'before a pad is plugged in');
        await page.evaluate(() => {
            window.plonkaPadPlugged = true;
            window.dispatchEvent(new Event('gamepadconnected'));
        });
        // Each press held for a frame of the game and let go for another; down and right by the
        // stick pushed all the way and let back to the middle, the rest by the buttons.
        const set = (change) => page.evaluate(([button, axis, value]) => {
            const pad = window.plonkaPad;
            if (button !== null) {
                pad.buttons[button] = { pressed: value !== 0, touched: value !== 0, value };
            } else {
                pad.axes[axis] = value;
            }
            pad.timestamp += 1;
        }, change);
        await playLevelOne(page, async (action) => {
            const change = kStick[action] ? [null, ...kStick[action]] : [kPadButtons[action], 0, 1];
            await set(change);
            await nextFrame(page);
            await set([change[0], change[1], 0]);
            await nextFrame(page);
        }, solved);
        await page.evaluate(() => {
            window.plonkaPadPlugged = false;
            window.dispatchEvent(new Event('gamepaddisconnected'));
        });
        await nextFrame(page);
        await expectNoReads(page, 'once the pad is gone');
        watch.check('gamepad');
    });
    console.log('web gamepad passed');
}

async function activeId(page) {
    return page.evaluate(() => document.activeElement.id);
}

async function focusScenario() {
    await withGame({}, async (page, context, site) => {
        await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: site.url });
        const watch = await openGame(page, site);
        await page.keyboard.press('Escape');
        await waitForScreen(page, 'MENU');
        const said = () => page.evaluate(() => document.getElementById('said').textContent);
        const unsay = () => page.evaluate(() => { document.getElementById('said').textContent = ''; });
        const screens = async () => (await logText(page)).split(' --- INGAME ---\n').length;

        // Tab goes through the page bar's buttons in order, each with its focus ring.
        for (const id of kBarButtons) {
            await page.keyboard.press('Tab');
            const focus = await page.evaluate(() => {
                const button = document.activeElement;
                const style = getComputedStyle(button);
                return { id: button.id, ring: button.matches(':focus-visible') &&
                         style.outlineStyle !== 'none' && parseFloat(style.outlineWidth) >= 2 };
            });
            if (focus.id !== id || !focus.ring) {
                throw new Error(`Tab reached ${JSON.stringify(focus)}, not #${id} with its ring`);
            }
        }

        // Enter on Share shares, and the menu (whose PLAY is Enter's) stays.
        console.log('Enter on a page button');
        await page.keyboard.press('Shift+Tab');
        if ((await activeId(page)) !== 'share') {
            throw new Error(`Shift+Tab from the last button reached #${await activeId(page)}`);
        }
        const before = await screens();
        await page.keyboard.press('Enter');
        await waitFor('the page saying the link is copied', async () =>
            (await said()).startsWith('Link copied'));
        for (let frame = 0; frame < 5; ++frame) {
            await nextFrame(page);
        }
        if ((await screens()) !== before) {
            throw new Error('Enter on the Share button also reached the game');
        }

        // A button pressed by the mouse does not keep the focus; a press on the picture takes it
        // from a button that has it.
        console.log('the focus after a mouse press');
        await unsay();
        await page.click('#share');
        await waitFor('the page saying the link is copied', async () =>
            (await said()).startsWith('Link copied'));
        if ((await activeId(page)) === 'share') {
            throw new Error('the Share button kept the focus after a mouse press');
        }
        await page.focus('#hint');
        await click(page, 20, 20);
        if ((await activeId(page)) === 'hint') {
            throw new Error('the Hint button kept the focus after a press on the picture');
        }

        // Keys other than Tab, Enter and Space reach the game while a button has the focus: End.
        console.log('End with the focus on a page button');
        await page.focus('#sound-button');
        await page.keyboard.press('End');
        await waitFor('the ended page', () => page.evaluate(
            () => getComputedStyle(document.getElementById('ended')).display !== 'none'));
        watch.check('focus');
    });
    console.log('web focus passed');
}

const scenarios = { keys: [keysScenario, 4], gamepad: [gamepadScenario, 4], focus: [focusScenario, 0] };
if (!scenarios[scenario] || !siteDir || rest.length !== scenarios[scenario][1]) {
    console.error('usage: node keys_test.mjs keys|gamepad SITE_DIR NATIVE_REPLAY RUN_DIR PIXEL_SESSION WORK_DIR\n' +
                  '       node keys_test.mjs focus SITE_DIR');
    process.exit(2);
}
scenarios[scenario][0]().catch((error) => {
    console.error(error.stack);
    console.error(`FAIL: ${error.message}`);
    process.exit(1);
});

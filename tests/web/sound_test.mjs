// The web build's sound in headless Chromium: the page's audio output, tapped with an analyser,
// sounds after a click in a level, is silent after M, and sounds again after the page's sound
// button (which is M); closed by the browser, it is let go while the game plays on. Fails on any
// page or console error.
// Usage: node sound_test.mjs SITE_DIR
import {
    click, freshProfile, launch, playChosenLevel, serveFolders, sleep, waitFor, waitForScreen,
    watchForErrors,
} from './browser.mjs';
import fs from 'node:fs';

const [siteDir] = process.argv.slice(2);
if (!siteDir) {
    console.error('usage: node sound_test.mjs SITE_DIR');
    process.exit(2);
}

// Level 1's stone, column 4, row 9, in game pixels.
const kStone = { x: 60 * 4 - 6, y: 60 * 9 - 6 };

// Taps the game's audio with an analyser and keeps the largest magnitude it has seen since the
// last reset, read every 5 ms (the analyser holds the last 2048 samples, about 43 ms).
async function tapAudio(page) {
    await waitFor('the game\'s audio output',
                  () => page.evaluate(() => !!(Module.plonkaAudio && Module.plonkaAudio.context)));
    await page.evaluate(() => {
        const audio = Module.plonkaAudio;
        const analyser = audio.context.createAnalyser();
        analyser.fftSize = 2048;
        audio.node.connect(analyser);
        const samples = new Float32Array(analyser.fftSize);
        window.soundPeak = 0;
        setInterval(() => {
            analyser.getFloatTimeDomainData(samples);
            for (const v of samples) {
                window.soundPeak = Math.max(window.soundPeak, Math.abs(v));
            }
        }, 5);
    });
}

const peak = (page) => page.evaluate(() => window.soundPeak);
const resetPeak = (page) => page.evaluate(() => { window.soundPeak = 0; });

// Does the action after the sound before it has ended, then waits up to 2 s for a sound, or, when
// silence is expected, checks that none came within a second.
async function expectSound(page, what, action, sounds) {
    await waitFor(`silence before ${what}`, async () => {
        await resetPeak(page);
        await sleep(200);
        return (await peak(page)) === 0;
    });
    await action();
    if (sounds) {
        await waitFor(`the sound of ${what}`, async () => (await peak(page)) > 0.01, 2000);
    } else {
        await sleep(1000);
        const level = await peak(page);
        if (level !== 0) {
            throw new Error(`${what} sounded with the sound off (peak ${level})`);
        }
    }
    console.log(`${what}: ${sounds ? 'heard' : 'silent'}`);
}

async function main() {
    const site = await serveFolders([siteDir]);
    const profile = freshProfile();
    const context = await launch(profile);
    try {
        const page = context.pages()[0] || (await context.newPage());
        const watch = watchForErrors(page);
        await page.goto(`${site.url}/`);
        await waitForScreen(page, 'INTRO');
        await page.keyboard.press('Escape');
        await waitForScreen(page, 'MENU');
        await tapAudio(page);
        await click(page, 300, 390);
        await waitForScreen(page, 'INGAME');
        await playChosenLevel(page);

        await expectSound(page, 'picking the stone up', () => click(page, kStone.x, kStone.y), true);
        await expectSound(page, 'M, then putting it back', async () => {
            await page.keyboard.press('KeyM');
            await click(page, kStone.x + 40, kStone.y, 'right');
        }, false);
        await expectSound(page, 'the page\'s sound button, then picking it up', async () => {
            await page.click('#sound-button');
            await click(page, kStone.x, kStone.y);
        }, true);
        // The browser closes the audio output by itself: the game lets it go and plays on.
        await page.evaluate(() => Module.plonkaAudio.context.close());
        await waitFor('the game to let the closed audio output go',
                      () => page.evaluate(() => Module.plonkaAudio === undefined));
        await click(page, kStone.x, kStone.y);
        await click(page, kStone.x + 40, kStone.y, 'right');
        await waitForScreen(page, 'INGAME');
        watch.check('the sound test');
        console.log('web sound passed');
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

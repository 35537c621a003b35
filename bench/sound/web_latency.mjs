// The web build's latency from a click in a level to the first sample of its sound handed to Web
// Audio (the end of the script processor's pull that first holds it), in headless Chromium:
// clicks that pick level 1's stone up and put it back, one after the other. Prints the median,
// 95th percentile and worst in milliseconds; it asserts nothing.
// Usage: node web_latency.mjs SITE_DIR [CLICKS]
import fs from 'node:fs';
import {
    click, freshProfile, launch, playChosenLevel, serveFolders, sleep, waitFor, waitForScreen,
} from '../../tests/web/browser.mjs';

const [siteDir, clicksText] = process.argv.slice(2);
if (!siteDir) {
    console.error('usage: node web_latency.mjs SITE_DIR [CLICKS]');
    process.exit(2);
}
const clicks = Number(clicksText || 40);
const kStone = { x: 60 * 4 - 6, y: 60 * 9 - 6 };

async function main() {
    const site = await serveFolders([siteDir]);
    const profile = freshProfile();
    const context = await launch(profile);
    try {
        const page = context.pages()[0] || (await context.newPage());
        await page.goto(`${site.url}/`);
        await waitForScreen(page, 'INTRO');
        await page.keyboard.press('Escape');
        await waitForScreen(page, 'MENU');
        await waitFor('the game\'s audio output', () => page.evaluate(() => !!Module.plonkaAudio));
        // Stamps each press, and the end of the first pull after it that hands a sample.
        await page.evaluate(() => {
            const node = Module.plonkaAudio.node;
            const pull = node.onaudioprocess;
            window.latency = { pressed: 0, handed: 0 };
            window.addEventListener('pointerdown', (event) => {
                window.latency = { pressed: event.timeStamp, handed: 0 };
            }, { capture: true });
            node.onaudioprocess = (event) => {
                pull(event);
                const { latency } = window;
                if (latency.pressed && !latency.handed &&
                    event.outputBuffer.getChannelData(0).some((v) => v !== 0)) {
                    latency.handed = performance.now();
                }
            };
        });
        await click(page, 300, 390);
        await waitForScreen(page, 'INGAME');
        await playChosenLevel(page);
        const results = [];
        for (let i = 0; i < clicks; ++i) {
            await sleep(400); // the sound before has ended
            await click(page, kStone.x + (i % 2 ? 40 : 0), kStone.y, i % 2 ? 'right' : 'left');
            const latency = await waitFor('the click\'s sound', () => page.evaluate(() =>
                window.latency.handed ? window.latency.handed - window.latency.pressed : 0));
            results.push(latency);
        }
        results.sort((a, b) => a - b);
        const at = (share) => results[Math.min(results.length - 1, Math.floor(results.length * share))];
        console.log(`click to first sample handed to Web Audio, ${clicks} clicks: median ` +
                    `${at(0.5).toFixed(1)} ms, 95th percentile ${at(0.95).toFixed(1)} ms, worst ` +
                    `${results[results.length - 1].toFixed(1)} ms (goal <= 50 ms)`);
    } finally {
        await context.close();
        await site.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
}

main().catch((error) => {
    console.error(error.stack);
    process.exit(1);
});

// The page's load of the game's data when they come damaged: cut short, not gzip at all, or
// unpacking to another length than the game's script expects. Each time the page says in its own
// words that the game could not be loaded, and the game never starts on the damaged data.
// Usage: node load_test.mjs SITE_DIR
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';
import zlib from 'node:zlib';
import { freshProfile, launch, serveFolders, waitFor } from './browser.mjs';

const [siteDir] = process.argv.slice(2);
if (!siteDir) {
    console.error('usage: node load_test.mjs SITE_DIR');
    process.exit(2);
}

const packedData = fs.readFileSync(path.join(siteDir, 'plonka.data.gz'));
const data = zlib.gunzipSync(packedData);
const kDamaged = [
    ['cut short', packedData.subarray(0, packedData.length >> 1)],
    ['not gzip', data.subarray(0, 4096)],
    ['a byte short', zlib.gzipSync(data.subarray(0, data.length - 1))],
    ['a byte long', zlib.gzipSync(Buffer.concat([data, Buffer.from([0])]))],
];

async function loadDamaged(name, bytes) {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), 'plonka-load-'));
    fs.writeFileSync(path.join(work, 'plonka.data.gz'), bytes);
    // The damaged file first; the site gives the rest.
    const site = await serveFolders([work, siteDir]);
    const profile = freshProfile();
    const context = await launch(profile, { serviceWorkers: 'block' });
    try {
        const page = context.pages()[0] || (await context.newPage());
        await page.goto(`${site.url}/`);
        const said = await waitFor(`the page to say the data (${name}) could not be loaded`,
                                   () => page.evaluate(() => {
                                       const ended = document.getElementById('ended');
                                       return getComputedStyle(ended).display !== 'none' &&
                                           ended.innerText;
                                   }), 30000);
        if (!said.includes('The game could not be loaded')) {
            throw new Error(`data ${name}: the page says ${JSON.stringify(said)}`);
        }
        if (await page.evaluate(() => Module.calledRun === true)) {
            throw new Error(`data ${name}: the game started on damaged data`);
        }
        console.log(`data ${name}: the page says it could not be loaded`);
    } finally {
        await context.close();
        await site.close();
        fs.rmSync(profile, { recursive: true, force: true });
        fs.rmSync(work, { recursive: true, force: true });
    }
}

async function main() {
    for (const [name, bytes] of kDamaged) {
        await loadDamaged(name, bytes);
    }
    console.log('web load passed');
}

main().catch((error) => {
    console.error(error.stack);
    console.error(`FAIL: ${error.message}`);
    process.exit(1);
});

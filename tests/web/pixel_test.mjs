// Pixel identity of the browser and the desktop: the pixel session played by the test page in
// headless Chromium (the frames through the web host's canvas presenter, read back from the
// canvas) and by the native replay (the frames from the headless presenter, widened as the
// desktop widens them) gives the same picture at every frame, at 32 and at 16 bits. On a
// difference both pictures of the first differing frames are written to WORK_DIR.
// Usage: node pixel_test.mjs PAGE_DIR NATIVE_REPLAY RUN_DIR PIXEL_SESSION WORK_DIR
import { execFileSync } from 'node:child_process';
import fs from 'node:fs';
import path from 'node:path';
import { freshProfile, launch, serveFolders, waitFor, watchForErrors } from './browser.mjs';

const [pageDir, nativeReplay, runDir, session, workDir] = process.argv.slice(2);
if (!workDir) {
    console.error('usage: node pixel_test.mjs PAGE_DIR NATIVE_REPLAY RUN_DIR PIXEL_SESSION WORK_DIR');
    process.exit(2);
}

// The native replay's hash of every frame, in order; with frames named, their pictures as PPM.
function nativeHashes(depth, frames = []) {
    const work = path.join(workDir, `native-${depth}`);
    fs.rmSync(work, { recursive: true, force: true });
    const output = execFileSync(nativeReplay, [runDir, work, session, depth, ...frames.map(String)], {
        encoding: 'latin1',
        maxBuffer: 64 << 20,
        stdio: ['ignore', 'pipe', 'ignore'],
    });
    return output.trim().split('\n').map((line) => line.split(' ')[1]);
}

async function browserHashes(site, depth, expected) {
    const profile = freshProfile();
    const context = await launch(profile);
    try {
        const page = context.pages()[0] || (await context.newPage());
        const watch = watchForErrors(page);
        await page.addInitScript((hashes) => {
            window.replayExpected = hashes;
        }, expected);
        await page.goto(`${site.url}/replay.html?depth=${depth}`);
        await waitFor(`the replay at ${depth} bits to end`, () => page.evaluate(() => replay.ended), 120000);
        watch.check(`the replay at ${depth} bits`);
        return await page.evaluate(() => replay);
    } finally {
        await context.close();
        fs.rmSync(profile, { recursive: true, force: true });
    }
}

async function main() {
    fs.mkdirSync(workDir, { recursive: true });
    const site = await serveFolders([pageDir]);
    const failures = [];
    try {
        for (const depth of ['32', '16']) {
            const expected = nativeHashes(depth);
            const played = await browserHashes(site, depth, expected);
            const differing = [];
            for (let i = 0; i < Math.max(expected.length, played.hashes.length); ++i) {
                if (expected[i] !== played.hashes[i]) {
                    differing.push(i + 1);
                }
            }
            console.log(`${depth} bits: ${played.hashes.length} frames in the browser, ` +
                        `${expected.length} native, ${differing.length} differ`);
            if (played.hashes.length !== expected.length || differing.length > 0) {
                failures.push(`${depth} bits: frames ${differing.slice(0, 10).join(', ')} differ`);
                const shown = played.differing.map((d) => d.frame);
                for (const d of played.differing) {
                    const png = Buffer.from(d.png.replace(/^data:image\/png;base64,/, ''), 'base64');
                    fs.writeFileSync(path.join(workDir, `browser-${depth}-${d.frame}.png`), png);
                }
                nativeHashes(depth, shown);
                for (const frame of shown) {
                    fs.renameSync(path.join(workDir, `native-${depth}`, `native-${frame}.ppm`),
                                  path.join(workDir, `native-${depth}-${frame}.ppm`));
                }
                console.log(`pictures of frames ${shown.join(', ')} in ${workDir}`);
            }
        }
    } finally {
        await site.close();
    }
    if (failures.length > 0) {
        throw new Error(failures.join('\n'));
    }
    console.log('web pixel identity passed');
}

main().catch((error) => {
    console.error(`FAIL: ${error.message}`);
    process.exit(1);
});

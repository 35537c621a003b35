// Start-up of the game in the page: the URL's query as its command line, the player's folder
// kept in IndexedDB, the read-only data folder it starts in, and the end of the game. The game
// itself keeps its files when the page is hidden or left (platform/host/web).
'use strict';

// Where paths.cpp puts the player's files when the data folder is read-only: $HOME/.local/share.
// The page names it: it reads the store kept for that folder from its start (index.html).
const plonkaPlayerFolder = Module['playerStore'].folder;
// The preloaded data (gfx, logo, levels).
const plonkaDataFolder = '/plonka';

// The page's address as the game's own options: ?level=CODE, ?random=SEED&moves=N and ?daily.
// A link passed along by hand or by a chat program may come with spaces or punctuation after it
// (a closing bracket, a full stop), which no level's address ends in: they are left out. A link
// that names no level the way the page writes them is damaged; its options are null.
function plonkaLevelOptions(search) {
    const trimmed = search.replace(/(?:[\s.,;:!?)\]}>'"]|%(?:20|29|5D|7D|3E|22|27))+$/i, '');
    const query = new URLSearchParams(trimmed);
    const value = (name) => query.get(name).trim();
    const asked = ['level', 'random', 'daily'].filter((name) => query.has(name));
    if (asked.length > 1 || (query.has('moves') && asked[0] !== 'random')) {
        return null;
    }
    if (query.has('level')) {
        return /^[A-Za-z0-9_-]+(\.[A-Za-z0-9_-]+)?$/.test(value('level'))
            ? ['--level', value('level')] : null;
    }
    if (query.has('random')) {
        const args = ['--random'];
        if (value('random') !== '') {
            if (!/^[0-9]{1,10}$/.test(value('random'))) {
                return null;
            }
            args.push(value('random'));
        }
        if (query.has('moves')) {
            if (!/^[0-9]{1,2}$/.test(value('moves'))) {
                return null;
            }
            args.push('--moves', value('moves'));
        }
        return args;
    }
    return query.has('daily') ? ['--daily'] : [];
}
const plonkaOptions = plonkaLevelOptions(typeof location !== 'undefined' ? location.search : '');
// A damaged link starts nothing: the page says so and offers the game's own levels.
Module['arguments'] = plonkaOptions || [];
if (plonkaOptions === null) {
    Module['noInitialRun'] = true;
    Module['preRun'] = [].concat(Module['preRun'] || [], function () {
        if (Module['showDamagedLink']) {
            Module['showDamagedLink']();
        }
    });
}

// The page's address names the level in play (the game tells it each change), without a reload
// and without a new entry in the history. An address that already names it is left alone:
// replacing it costs the browser a good part of a frame.
Module['showLevelAddress'] = function (query) {
    const search = query ? '?' + query : '';
    if (location.search !== search) {
        history.replaceState(history.state, '', location.pathname + search + location.hash);
    }
};

// What the game says on standard error, kept for the page when it cannot start. It is the game's
// debug output (where its files go, the log's lines), not a fault of the page, so the console
// shows it only among its verbose messages.
const plonkaErrors = [];
Module['printErr'] = function (text) {
    console.debug(text);
    plonkaErrors.push(text);
    if (plonkaErrors.length > 40) {
        plonkaErrors.shift();
    }
};

// The player's folder kept in the site's IndexedDB (Module.playerStore, which the page reads from
// its start): put back once before the game starts, then copied there after each save. Nothing is
// copied before the first read has succeeded (a copy asked for sooner waits for it), nothing at
// all after a failed one, and nothing stored is ever deleted.
const plonkaStoreName = Module['playerStore'].name;
const plonkaStore = {
    state: 'reading', // then 'ready' or 'failed'
    db: null,
    // Callbacks of copies asked for while reading; whether a copy was asked for then.
    waiting: [],
    copyAsked: false,
};

// The files of the player's folder to keep: all but the log (emptied at each start) and the
// temporary files of saves in progress.
function plonkaFilesToKeep() {
    const entries = [];
    const walk = (folder) => {
        for (const name of FS.readdir(folder)) {
            if (name === '.' || name === '..') {
                continue;
            }
            const path = folder + '/' + name;
            const stat = FS.stat(path);
            if (FS.isDir(stat.mode)) {
                entries.push([path, { timestamp: new Date(stat.mtime), mode: stat.mode }]);
                walk(path);
            } else if (FS.isFile(stat.mode) && path !== plonkaPlayerFolder + '/prog.log' &&
                       !name.endsWith('.tmp')) {
                entries.push([path, { timestamp: new Date(stat.mtime), mode: stat.mode,
                                      contents: FS.readFile(path) }]);
            }
        }
    };
    walk(plonkaPlayerFolder);
    return entries;
}

// One copy of the player's files to the store, in a transaction of its own: transactions on one
// store complete in the order they were made, so done (if any) runs once this and every copy
// before it has ended. A copy reports success only once its transaction is complete.
function plonkaCopy(done) {
    let ended = false;
    const end = (error) => {
        if (ended) {
            return;
        }
        ended = true;
        if (error) {
            console.error('Plonka! 2k1: the saved files could not be kept in the browser: ' + error);
        }
        if (done) {
            done();
        }
    };
    try {
        const entries = plonkaFilesToKeep();
        const transaction = plonkaStore.db.transaction([plonkaStoreName], 'readwrite');
        transaction.oncomplete = () => end(null);
        transaction.onabort = () => end(transaction.error || 'the copy was abandoned');
        const store = transaction.objectStore(plonkaStoreName);
        // (No destructuring here: Emscripten's optimizer of this script does not take it.)
        entries.forEach(function (item) { store.put(item[1], item[0]); });
        // Sent at once: the page may be on its way out.
        if (transaction.commit) {
            transaction.commit();
        }
    } catch (error) {
        end(error);
    }
}

// Keeps the player's files: copies them now when the store has been read, later when it is
// being read, never when it could not be. done runs once they are kept (or cannot be).
function plonkaSync(done) {
    if (plonkaStore.state === 'ready') {
        plonkaCopy(done);
    } else if (plonkaStore.state === 'reading') {
        plonkaStore.copyAsked = true;
        if (done) {
            plonkaStore.waiting.push(done);
        }
    } else if (done) {
        done();
    }
}
Module['keepPlayerFiles'] = function () { plonkaSync(null); };

// Puts a stored entry back into the player's folder: only files, only inside that folder.
function plonkaRestore(path, entry) {
    const prefix = plonkaPlayerFolder + '/';
    if (typeof path !== 'string' || !path.startsWith(prefix) || !entry ||
        !ArrayBuffer.isView(entry.contents)) {
        return;
    }
    const parts = path.slice(prefix.length).split('/');
    if (parts.some((part) => part === '' || part === '.' || part === '..')) {
        return;
    }
    try {
        if (parts.length > 1) {
            FS.mkdirTree(prefix + parts.slice(0, -1).join('/'));
        }
        FS.writeFile(path, new Uint8Array(entry.contents.buffer, entry.contents.byteOffset,
                                          entry.contents.byteLength));
    } catch (error) {
        console.warn('Plonka! 2k1: a stored file could not be read back: ' + path + ': ' + error);
    }
}

// The player's folder comes back from IndexedDB before the game starts. When it cannot, or not
// within the page's limit, the game starts all the same and the page says once that the progress
// cannot be kept this time.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    FS.mkdirTree(plonkaPlayerFolder);
    addRunDependency('plonka-player-files');
    const read = Module['playerStore'];
    const readEnded = function () {
        const answer = read.answer;
        const waiting = plonkaStore.waiting;
        plonkaStore.waiting = [];
        if (answer.error) {
            plonkaStore.state = 'failed';
            console.error('Plonka! 2k1: the saved files could not be read from the browser, so ' +
                          'nothing will be kept this time: ' + answer.error);
            if (Module['showStorageLost']) {
                Module['showStorageLost']();
            }
            waiting.forEach(function (callback) { callback(); });
        } else {
            answer.entries.forEach(function (item) { plonkaRestore(item[0], item[1]); });
            plonkaStore.db = answer.db;
            plonkaStore.state = 'ready';
            if (plonkaStore.copyAsked) {
                plonkaCopy(waiting.length ? function () {
                    waiting.forEach(function (callback) { callback(); });
                } : null);
            }
        }
        removeRunDependency('plonka-player-files');
    };
    if (read.answer) {
        readEnded();
    } else {
        read.then = readEnded;
    }
});

// The data folder is where the game starts, read-only, so that its own files go to the player's.
// All the site's files have been loaded by then, which the page is told.
Module['onRuntimeInitialized'] = function () {
    for (const folder of ['', '/gfx', '/logo', '/levels']) {
        FS.chmod(plonkaDataFolder + folder, 0o555);
    }
    FS.chdir(plonkaDataFolder);
    if (Module['gameLoaded']) {
        Module['gameLoaded']();
    }
};

// The game's exit status when its options or the level they name cannot be played.
const plonkaExitUsage = 2;

// A game that exits with a failure (no canvas, a missing level file; its exit also ends its
// animation frames) shows why, once what it saved is kept; one that refuses the level its link
// names (a code damaged on the way, a seed out of range) says that the link is damaged.
Module['quit'] = function (status, toThrow) {
    if (status !== 0) {
        plonkaSync(function () {
            if (status === plonkaExitUsage && Module['arguments'].length > 0 &&
                Module['showDamagedLink']) {
                Module['showDamagedLink']();
            } else if (Module['showFailure']) {
                Module['showFailure'](plonkaErrors.join('\n'));
            }
        });
    }
    throw toThrow;
};

// The end of the game: the page says so once the player's files are kept.
Module['gameEnded'] = function () {
    plonkaSync(function () {
        if (Module['showEnded']) {
            Module['showEnded']();
        }
    });
};

// Full screen for the whole page (the canvas fills it), on and off.
Module['toggleFullscreen'] = function () {
    if (document.fullscreenElement) {
        document.exitFullscreen().catch(function () {});
    } else {
        document.documentElement.requestFullscreen().catch(function (error) {
            console.error('Plonka! 2k1: full screen refused: ' + error);
        });
    }
};

// Start-up of the game in the page: the URL's query as its command line, the player's folder
// kept in IndexedDB, the read-only data folder it starts in, and the end of the game.
'use strict';

// Where paths.cpp puts the player's files when the data folder is read-only: $HOME/.local/share.
const plonkaPlayerFolder = '/home/web_user/.local/share/plonka';
// The preloaded data (gfx, logo, levels).
const plonkaDataFolder = '/plonka';

// ?level=CODE, ?random=SEED&moves=N and ?daily become the game's own options.
Module['arguments'] = (function () {
    const query = new URLSearchParams(typeof location !== 'undefined' ? location.search : '');
    const args = [];
    if (query.has('level')) {
        args.push('--level', query.get('level'));
    }
    if (query.has('random')) {
        args.push('--random');
        if (query.get('random') !== '') {
            args.push(query.get('random'));
        }
        if (query.has('moves')) {
            args.push('--moves', query.get('moves'));
        }
    }
    if (query.has('daily')) {
        args.push('--daily');
    }
    return args;
})();

// What the game says on standard error, kept for the page when it cannot start. It is the game's
// debug output (the log's lines), not a fault of the page, so the console shows it as such.
const plonkaErrors = [];
Module['printErr'] = function (text) {
    console.log(text);
    plonkaErrors.push(text);
    if (plonkaErrors.length > 40) {
        plonkaErrors.shift();
    }
};

// Copies of the player's folder to IndexedDB, one at a time: a save made while one runs is
// copied by the next. Each callback runs once every save asked for before it is kept.
let plonkaSyncing = false;
let plonkaSyncAgain = false;
let plonkaSyncWaiting = [];
function plonkaSync(done) {
    if (done) {
        plonkaSyncWaiting.push(done);
    }
    if (plonkaSyncing) {
        plonkaSyncAgain = true;
        return;
    }
    plonkaSyncing = true;
    plonkaSyncAgain = false;
    const callbacks = plonkaSyncWaiting;
    plonkaSyncWaiting = [];
    FS.syncfs(false, function (error) {
        plonkaSyncing = false;
        if (error) {
            console.error('Plonka! 2k1: the saved files could not be kept in the browser: ' + error);
        }
        if (plonkaSyncAgain) {
            plonkaSyncWaiting = callbacks.concat(plonkaSyncWaiting);
            plonkaSync(null);
        } else {
            callbacks.forEach(function (callback) { callback(); });
        }
    });
}
Module['keepPlayerFiles'] = function () { plonkaSync(null); };

// The player's folder comes back from IndexedDB before the game starts.
Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    FS.mkdirTree(plonkaPlayerFolder);
    FS.mount(IDBFS, {}, plonkaPlayerFolder);
    addRunDependency('plonka-player-files');
    FS.syncfs(true, function (error) {
        if (error) {
            console.error('Plonka! 2k1: the saved files could not be read from the browser: ' + error);
        }
        removeRunDependency('plonka-player-files');
    });
});

// The data folder is where the game starts, read-only, so that its own files go to the player's.
Module['onRuntimeInitialized'] = function () {
    for (const folder of ['', '/gfx', '/logo', '/levels']) {
        FS.chmod(plonkaDataFolder + folder, 0o555);
    }
    FS.chdir(plonkaDataFolder);
};

// A game that exits with a failure (a faulty level code, no canvas, a missing level file) stops
// its passes and shows why, once what it saved is kept.
Module['quit'] = function (status, toThrow) {
    if (status !== 0) {
        Module['pauseMainLoop']();
        plonkaSync(function () {
            if (Module['showFailure']) {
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

// The page keeps the player's files whenever it is hidden or left.
if (typeof document !== 'undefined') {
    document.addEventListener('visibilitychange', function () {
        if (document.visibilityState === 'hidden' && typeof FS !== 'undefined') {
            plonkaSync(null);
        }
    });
    window.addEventListener('pagehide', function () { plonkaSync(null); });
}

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

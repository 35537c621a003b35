// The browser's message loop: a first pass at once, then one per animation frame (once the page
// has unpacked all the data), and passes at once when a hidden page must handle its messages;
// when the program has ended the passes stop, the program shuts down and the page says so once
// the player's files are kept.
#include "platform/host/main_loop.h"

#include "platform/host/web/web_main_loop.h"

#include <emscripten.h>

namespace {

LoopPass loopPass = nullptr;
LoopEnd loopEnd = nullptr;

// clang-format off
EM_JS(void, ShowGameEnded, (), {
    if (Module['gameEnded']) {
        Module['gameEnded']();
    }
});

// Runs plonka_web_frame in every animation frame for as long as it returns true, straight from
// the browser's callback: Emscripten's main-loop runner (its blockers, timing modes and callback
// wrapper) costs several times what a pass that draws nothing does. An exit, in this pass or in
// one an event ran, ends the program and so the frames. The page's own work of a frame
// (Module.beforePass, set while gamepads are read) runs just before the pass.
EM_JS(void, RunEachAnimationFrame, (), {
    const frame = () => {
        try {
            const beforePass = Module['beforePass'];
            if (beforePass) {
                beforePass();
            }
            if (!_plonka_web_frame()) {
                return;
            }
        } catch (thrown) {
            if (!(thrown instanceof ExitStatus)) {
                throw thrown;
            }
        }
        if (EXITSTATUS === undefined) {
            requestAnimationFrame(frame);
        }
    };
    requestAnimationFrame(frame);
});
// Whether the page is still unpacking data the game's start did not need (index.html).
EM_JS(bool, DataArriving, (), {
    return !!Module['dataArriving'];
});
// clang-format on

bool ended = false;
bool inPass = false;
// The first pass runs with the data the start needed; the next wait until all have arrived.
bool firstPassRun = false;
bool dataArriving = false;

// One pass; false once the program has ended, which ends the loop. A pass asked for while one
// runs (an event the browser delivers inside it) is left to the running one.
bool Pass() {
    if (loopPass == nullptr || ended) {
        return false;
    }
    if (inPass || (firstPassRun && dataArriving)) {
        return true;
    }
    firstPassRun = true;
    inPass = true;
    const bool goesOn = loopPass();
    inPass = false;
    if (goesOn) {
        return true;
    }
    ended = true;
    loopEnd();
    ShowGameEnded();
    return false;
}

} // namespace

// The pass of one animation frame; false once the program has ended.
extern "C" EMSCRIPTEN_KEEPALIVE bool plonka_web_frame() {
    return Pass();
}

// The page has unpacked the last of the data.
extern "C" EMSCRIPTEN_KEEPALIVE void plonka_web_data_arrived() {
    dataArriving = false;
}

void RunHostMainLoop(LoopPass pass, LoopEnd end) {
    loopPass = pass;
    loopEnd = end;
    ended = false;
    firstPassRun = false;
    dataArriving = DataArriving();
    // The first pass at once: the first picture need not wait for the next animation frame.
    if (Pass()) {
        RunEachAnimationFrame();
    }
    // The caller's stack is left here and never returned to; the runtime lives on for the frames.
    emscripten_exit_with_live_runtime();
}

void RunWaitingMessagesNow(std::size_t waiting) {
    for (std::size_t pass = 0; pass <= waiting; ++pass) {
        if (!Pass()) {
            return;
        }
    }
}

// The browser's message loop: one pass per animation frame, and passes at once when a hidden page
// must handle its messages; when the program has ended the passes stop, the program shuts down
// and the page says so once the player's files are kept.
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
// clang-format on

bool ended = false;
bool inPass = false;

// One pass; false once the program has ended, which ends the loop. A pass asked for while one
// runs (an event the browser delivers inside it) is left to the running one.
bool Pass() {
    if (loopPass == nullptr || ended) {
        return false;
    }
    if (inPass) {
        return true;
    }
    inPass = true;
    const bool goesOn = loopPass();
    inPass = false;
    if (goesOn) {
        return true;
    }
    ended = true;
    emscripten_cancel_main_loop();
    loopEnd();
    ShowGameEnded();
    return false;
}

void RunPass() {
    Pass();
}

} // namespace

void RunHostMainLoop(LoopPass pass, LoopEnd end) {
    loopPass = pass;
    loopEnd = end;
    ended = false;
    // Frames at the browser's own pace (fps 0: each animation frame); the caller's stack is left
    // here and never returned to.
    emscripten_set_main_loop(&RunPass, 0, 1);
}

void RunWaitingMessagesNow(std::size_t waiting) {
    for (std::size_t pass = 0; pass <= waiting; ++pass) {
        if (!Pass()) {
            return;
        }
    }
}

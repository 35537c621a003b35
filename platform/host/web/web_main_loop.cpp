// The browser's message loop: one pass per animation frame; when the program has ended the
// passes stop, the program shuts down and the page says so once the player's files are kept.
#include "platform/host/main_loop.h"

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

void RunPass() {
    if (loopPass()) {
        return;
    }
    emscripten_cancel_main_loop();
    loopEnd();
    ShowGameEnded();
}

} // namespace

void RunHostMainLoop(LoopPass pass, LoopEnd end) {
    loopPass = pass;
    loopEnd = end;
    // Frames at the browser's own pace (fps 0: each animation frame); the caller's stack is left
    // here and never returned to.
    emscripten_set_main_loop(&RunPass, 0, 1);
}

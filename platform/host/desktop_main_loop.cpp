// The desktop's message loop: passes run one after another in place until the program ends.
#include "platform/host/main_loop.h"

void RunHostMainLoop(LoopPass pass, LoopEnd end) {
    while (pass()) {
    }
    end();
}

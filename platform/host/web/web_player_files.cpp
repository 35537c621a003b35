// The player's files in a browser: the folder they live in is kept in the page's IndexedDB, and
// every save is copied there; the page says a failed copy on the console.
#include "platform/host/player_files.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(void, SyncPlayerFolder, (), {
    if (Module['keepPlayerFiles']) {
        Module['keepPlayerFiles']();
    }
});
// clang-format on

} // namespace

void KeepPlayerFiles() {
    SyncPlayerFolder();
}

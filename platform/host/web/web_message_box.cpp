// Message boxes as a dialog on the page. A page cannot wait for the player without stopping the
// game, so the dialog is shown and the box counts as answered.
#include "platform/host/message_box.h"

#include <emscripten.h>

namespace {

// clang-format off
EM_JS(bool, ShowPageMessage, (const char* title, const char* text, bool error), {
    const show = Module['showMessage'];
    if (!show) {
        return false;
    }
    show(UTF8ToString(title), UTF8ToString(text), error);
    return true;
});
// clang-format on

} // namespace

bool ShowHostMessageBox(const HostScreen*, const char* title, const char* text, bool error) {
    return ShowPageMessage(title, text, error);
}

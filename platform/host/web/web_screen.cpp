// The canvas as the game window's screen: shown and hidden with the page, its presenter
// installed while it is open, the cursor the game asks for.
#include "platform/host/web/web_screen.h"

#include <emscripten.h>
#include <emscripten/html5.h>

namespace {

WebScreen* openScreen = nullptr;
bool cursorShown = true;

// clang-format off
EM_JS(void, SetCanvasShown, (bool shown), {
    const canvas = document.getElementById('canvas');
    if (canvas) {
        canvas.style.visibility = shown ? 'visible' : 'hidden';
    }
});

EM_JS(void, SetCanvasCursor, (bool shown), {
    const canvas = document.getElementById('canvas');
    if (canvas) {
        canvas.style.cursor = shown ? 'default' : 'none';
    }
});

// clang-format on

} // namespace

WebScreen::WebScreen(HWND window, bool visible, InputSink sink)
    : window_(window), sink_(sink), input_(window) {
    openScreen = this;
    SetPresenter(&presenter_);
    SetCanvasShown(visible);
}

WebScreen::~WebScreen() {
    if (GetPresenter() == &presenter_) {
        SetPresenter(nullptr);
    }
    openScreen = nullptr;
}

void WebScreen::SetIcon(const IconResource*) {}

void WebScreen::Show() {
    SetCanvasShown(true);
    presenter_.Repaint();
}

void WebScreen::Hide() {
    SetCanvasShown(false);
}

void WebScreen::Raise() {}

bool WebScreen::IsOutOfSight() const {
    EmscriptenVisibilityChangeEvent status{};
    return emscripten_get_visibility_status(&status) == EMSCRIPTEN_RESULT_SUCCESS &&
           status.hidden != 0;
}

void WebScreen::SendPointer() {
    sink_(window_, PointerMoved{PointerKind::Mouse, input_.PointerX(), input_.PointerY()});
}

std::uint32_t WebScreen::Id() const {
    return 1;
}

WebScreen* OpenWebScreen() {
    return openScreen;
}

bool WebCursorShown() {
    return cursorShown;
}

void ShowCanvasCursor(bool shown) {
    SetCanvasCursor(shown);
}

void ShowHostCursor(bool shown) {
    cursorShown = shown;
    // Without a screen there may be no page at all (the tests under node).
    if (openScreen != nullptr) {
        ShowCanvasCursor(shown);
    }
}

// The canvas as the game window's screen: shown and hidden with the page, its presenter
// installed while it is open, the cursor the game asks for.
#include "platform/host/web/web_screen.h"

#include <emscripten.h>

namespace {

WebScreen* openScreen = nullptr;
bool cursorShown = true;
// Whether the page is hidden, kept from its visibility events: the loop asks at every pass with
// nothing to do, which must not cost a call into the page each time.
bool pageHidden = false;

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

// Keeps pageHidden from now on. The listener is the window's, in the capture phase: it runs
// before any of the document's own, the game's among them, sees the change.
EM_JS(void, WatchPageVisibility, (), {
    window.addEventListener('visibilitychange', () => {
        _plonka_web_page_hidden(document.hidden);
    }, {capture: true});
    _plonka_web_page_hidden(document.hidden);
});
// clang-format on

} // namespace

// The page has been hidden or shown.
extern "C" EMSCRIPTEN_KEEPALIVE void plonka_web_page_hidden(bool hidden) {
    pageHidden = hidden;
}

WebScreen::WebScreen(HWND window, bool visible, InputSink sink)
    : window_(window), sink_(sink), input_(window) {
    static bool watching = false;
    if (!watching) {
        watching = true;
        WatchPageVisibility();
    }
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
    return pageHidden;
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

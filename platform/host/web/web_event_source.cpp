// The page's events read for the open screen's window: the mouse and touch on the canvas, keys,
// gamepads and the page's visibility; the canvas's screen opens here with them. The browser calls
// in between animation frames, and each event is handed over at once (a key's answer, the full
// screen among them, must come while the browser's event lasts); nothing ever waits for an event.
// A page hidden or left gets no animation frames: its messages are handled at once and the
// player's files kept.
#include "platform/host/event_source.h"

#include <emscripten.h>
#include <emscripten/html5.h>

#include "platform/host/player_files.h"
#include "platform/host/web/web_main_loop.h"
#include "platform/host/web/web_screen.h"

namespace {

// clang-format off
EM_JS(void, ReadCanvasBox, (double* box), {
    const canvas = document.getElementById('canvas');
    const rect = canvas ? canvas.getBoundingClientRect() : {left: 0, top: 0, width: 0, height: 0};
    HEAPF64[box >> 3] = rect.left;
    HEAPF64[(box >> 3) + 1] = rect.top;
    HEAPF64[(box >> 3) + 2] = rect.width;
    HEAPF64[(box >> 3) + 3] = rect.height;
});

// Fingers and pens through pointer events by their pointer ids (the mouse has its own events):
// captured by the canvas while pressed, with the browser's own gestures and compatibility mouse
// events held back. The canvas's context menu never opens: the right button undoes. The page
// being left (closed, reloaded, navigated away) is told to the game as well.
EM_JS(void, ListenToCanvasPointers, (), {
    window.addEventListener('pagehide', () => Module['_plonka_web_page_left']());
    const canvas = document.getElementById('canvas');
    if (!canvas) {
        return;
    }
    const send = (phase, event) => {
        if (event.pointerType === 'mouse') {
            return;
        }
        event.preventDefault();
        Module['_plonka_web_touch'](phase, event.pointerId, event.pointerType === 'pen' ? 1 : 0,
                                    event.clientX, event.clientY);
    };
    canvas.addEventListener('pointerdown', (event) => {
        if (event.pointerType !== 'mouse') {
            canvas.setPointerCapture(event.pointerId);
        }
        send(0, event);
    });
    canvas.addEventListener('pointermove', (event) => send(1, event));
    canvas.addEventListener('pointerup', (event) => send(2, event));
    canvas.addEventListener('pointercancel', (event) => send(3, event));
    canvas.addEventListener('contextmenu', (event) => event.preventDefault());
});

// Gamepads of the standard layout, read as a pad comes or goes and then before each pass while any
// is connected (browsers give a pad's state only to a page that asks for it; a page with no pad
// asks nothing): each is handed to plonka_web_gamepad, and a pad gone once more as gone. Read
// just before the pass, a press is handled in that pass, so a press let go by the next read never
// lasts long enough to repeat however late that read comes. Pads of another layout, whose buttons
// mean nothing known, are left out.
EM_JS(void, ListenToGamepads, (), {
    if (!navigator.getGamepads) {
        return;
    }
    let present = new Set();
    const read = () => {
        let pads = [];
        try {
            pads = Array.from(navigator.getGamepads() || []);
        } catch (error) {
            // A page not allowed to use gamepads (a frame's permissions) reads none.
        }
        const now = new Set();
        for (const pad of pads) {
            if (!pad || !pad.connected || pad.mapping !== 'standard') {
                continue;
            }
            let buttons = 0;
            for (let i = 0; i < Math.min(pad.buttons.length, 32); ++i) {
                if (pad.buttons[i] && pad.buttons[i].pressed) {
                    buttons |= 1 << i;
                }
            }
            now.add(pad.index);
            Module['_plonka_web_gamepad'](pad.index, 1, buttons, +pad.axes[0] || 0,
                                          +pad.axes[1] || 0);
        }
        for (const index of present) {
            if (!now.has(index)) {
                Module['_plonka_web_gamepad'](index, 0, 0, 0, 0);
            }
        }
        present = now;
        Module['beforePass'] = now.size > 0 ? read : null;
    };
    window.addEventListener('gamepadconnected', read);
    window.addEventListener('gamepaddisconnected', read);
    read();
});

EM_JS(bool, HasCanvas, (), {
    return typeof document !== 'undefined' && !!document.getElementById('canvas');
});

EM_JS(void, ToggleFullscreen, (), {
    if (Module['toggleFullscreen']) {
        Module['toggleFullscreen']();
    }
});
// clang-format on

CanvasBox Canvas() {
    double box[4] = {};
    ReadCanvasBox(box);
    return CanvasBox{box[0], box[1], box[2], box[3]};
}

// The events handed over since the loop last asked for events: each made one message at most.
std::size_t handedSincePump = 0;

InputResponse Hand(HWND window, const InputEvent& event) {
    WebScreen* screen = OpenWebScreen();
    if (screen == nullptr) {
        return InputResponse{};
    }
    ++handedSincePump;
    return screen->Sink()(window, event);
}

EM_BOOL OnMouse(int type, const EmscriptenMouseEvent* event, void*) {
    WebScreen* screen = OpenWebScreen();
    if (screen == nullptr) {
        return EM_FALSE;
    }
    const CanvasBox canvas = Canvas();
    const auto x = static_cast<double>(event->clientX);
    const auto y = static_cast<double>(event->clientY);
    switch (type) {
    case EMSCRIPTEN_EVENT_MOUSEMOVE:
        ShowCanvasCursor(screen->Input().MouseMove(canvas, x, y, &Hand) || WebCursorShown());
        return EM_FALSE;
    case EMSCRIPTEN_EVENT_MOUSEDOWN:
    case EMSCRIPTEN_EVENT_MOUSEUP:
        screen->Input().MouseButton(canvas, event->button, type == EMSCRIPTEN_EVENT_MOUSEDOWN, x, y,
                                    &Hand);
        return type == EMSCRIPTEN_EVENT_MOUSEDOWN ? EM_TRUE : EM_FALSE;
    default:
        return EM_FALSE;
    }
}

EM_BOOL OnKey(int type, const EmscriptenKeyboardEvent* event, void*) {
    WebScreen* screen = OpenWebScreen();
    if (screen == nullptr || event->ctrlKey || event->metaKey) {
        // The browser's own shortcuts stay the browser's.
        return EM_FALSE;
    }
    const KeyOutcome outcome =
        screen->Input().Key(type == EMSCRIPTEN_EVENT_KEYDOWN, event->key, event->code,
                            event->altKey != 0, event->repeat != 0, &Hand);
    if (outcome.toggleFullscreen) {
        ToggleFullscreen();
    }
    return outcome.consumed ? EM_TRUE : EM_FALSE;
}

bool pageHidden = false;

// The game minimised and its messages handled now, so that it writes its files, which are then
// copied to the browser's storage.
void HideAndKeep() {
    WebScreen* screen = OpenWebScreen();
    if (screen == nullptr) {
        return;
    }
    if (!pageHidden) {
        pageHidden = true;
        screen->Input().Visibility(true, &Hand);
    }
    RunWaitingMessagesNow(handedSincePump);
    KeepPlayerFiles();
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    if (event->hidden != 0) {
        HideAndKeep();
    } else {
        pageHidden = false;
        if (WebScreen* screen = OpenWebScreen()) {
            screen->Input().Visibility(false, &Hand);
        }
    }
    return EM_FALSE;
}

// Starts turning the page's events into the open screen's messages (once).
void ListenToPage() {
    static bool listening = false;
    if (listening) {
        return;
    }
    listening = true;
    emscripten_set_mousedown_callback("#canvas", nullptr, EM_FALSE, &OnMouse);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, &OnMouse);
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, &OnMouse);
    emscripten_set_keydown_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, &OnKey);
    emscripten_set_keyup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, nullptr, EM_FALSE, &OnKey);
    emscripten_set_visibilitychange_callback(nullptr, EM_FALSE, &OnVisibility);
    ListenToCanvasPointers();
    ListenToGamepads();
}

} // namespace

// Opening the canvas's screen starts listening to the page (the screen itself knows nothing of
// the page's events).
std::unique_ptr<HostScreen> OpenHostScreen(HWND window, const char*, bool visible, InputSink sink) {
    // One canvas, one screen; without a page (as under node) no screen can open.
    if (OpenWebScreen() != nullptr || !HasCanvas()) {
        return nullptr;
    }
    auto screen = std::make_unique<WebScreen>(window, visible, sink);
    ListenToPage();
    return screen;
}

// A finger (pen 0) or pen (pen 1) on the canvas (phase 0 down, 1 move, 2 up, 3 cancelled), by its
// pointer id, at page coordinates.
extern "C" EMSCRIPTEN_KEEPALIVE void plonka_web_touch(int phase, int pointerId, int pen, double x,
                                                      double y) {
    WebScreen* screen = OpenWebScreen();
    if (screen == nullptr || phase < 0 || phase > 3) {
        return;
    }
    screen->Input().Touch(Canvas(), static_cast<TouchPhase>(phase), pointerId,
                          pen != 0 ? PointerKind::Pen : PointerKind::Touch, x, y, &Hand);
}

// The gamepad the page numbers pad, present (1, with its buttons as bits by the standard layout's
// indices and its left stick from -1 to 1) or gone (0).
extern "C" EMSCRIPTEN_KEEPALIVE void plonka_web_gamepad(std::uint32_t pad, int present,
                                                        std::uint32_t buttons, double leftX,
                                                        double leftY) {
    WebScreen* screen = OpenWebScreen();
    if (screen == nullptr) {
        return;
    }
    screen->Input().Gamepad(
        pad, present != 0 ? std::optional(PadReading{buttons, leftX, leftY}) : std::nullopt, &Hand);
}

// The page is being left: as hidden, if it was not yet.
extern "C" EMSCRIPTEN_KEEPALIVE void plonka_web_page_left() {
    HideAndKeep();
}

// The page's events were handed over as they came: those handed since are being handled now.
void PumpHostEvents() {
    handedSincePump = 0;
}

void WaitForHostEvent(std::uint32_t) {
    PumpHostEvents();
}

// Turns SDL events into the window messages that a game window's procedure receives.
#pragma once

#include <cstdint>

#include "platform/win32/window.h"

union SDL_Event;

struct TranslatedEvent {
    // When set, msg is to be posted for the window.
    bool post = false;
    MSG msg{};
    // Alt+Enter: switch between the full desktop and a window. The key itself is swallowed.
    bool toggleFullscreen = false;
};

// What translation keeps between events of one window.
struct SdlKeyState {
    // The Enter key (SDL key code) held as part of Alt+Enter: its repeats and its release are
    // swallowed too, even after Alt was let go first. 0 when none.
    std::int32_t swallowedEnter = 0;
};

// Translates one event for `window`, whose picture of kGameWidth x kGameHeight game pixels sits
// at `letterbox` in window coordinates (right and bottom exclusive). Mouse positions arrive in
// game pixels, packed like Win32 does: x in the low 16 bits and y in the high 16 bits, each as a
// signed 16-bit value, so a click in a bar left of or above the picture reads as 65535 and
// below when taken as unsigned. Mouse messages carry wParam 0.
TranslatedEvent TranslateSdlEvent(const SDL_Event& event, HWND window, const RECT& letterbox,
                                  SdlKeyState& keys);

// The SDL window id an event belongs to; 0 for events of no window (SDL_QUIT among them).
std::uint32_t SdlEventWindowId(const SDL_Event& event);

// The Win32 virtual-key code for an SDL key code; 0 for keys the game's platform does not name.
WPARAM VirtualKeyFromSdl(std::int32_t keycode);

// SDL events of the open screens read for their windows, a pad's for the focused one; a lost X
// connection closes every window.
#include "platform/host/event_source.h"

#include "platform/host/sdl/sdl_events.h"
#include "platform/host/sdl/sdl_gamepads.h"
#include "platform/host/sdl/sdl_screen.h"
#include "platform/host/sdl/x11_connection.h"

#include <SDL.h>

namespace {

// The screen a pad's events go to: the one with the keyboard's focus, else the first open.
SdlScreen* GamepadScreen() {
    SDL_Window* focused = SDL_GetKeyboardFocus();
    for (SdlScreen* screen = FirstSdlScreen(); screen != nullptr; screen = screen->Next()) {
        if (screen->Handle() == focused) {
            return screen;
        }
    }
    return FirstSdlScreen();
}

void HandleEvent(const SDL_Event& event) {
    if (IsSdlGamepadEvent(event)) {
        for (const InputEvent& read : ReadSdlGamepadEvent(event)) {
            if (SdlScreen* screen = GamepadScreen()) {
                screen->Send(read);
            }
        }
        return;
    }
    for (SdlScreen* screen = FirstSdlScreen(); screen != nullptr; screen = screen->Next()) {
        // SDL_QUIT (the session or a signal ends the program) closes every window.
        if (event.type == SDL_QUIT || SdlEventWindowId(event) == screen->Id()) {
            screen->Apply(event);
        }
    }
}

} // namespace

void PumpHostEvents() {
    if (FirstSdlScreen() == nullptr) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event);
    }
    if (TakeX11ConnectionLost()) {
        // Destroyed from outside (an X client kill): every window closes the normal way, so the
        // game saves and logs its end as after the close button.
        for (SdlScreen* screen = FirstSdlScreen(); screen != nullptr; screen = screen->Next()) {
            screen->Send(CloseAsked{});
        }
    }
}

void WaitForHostEvent(std::uint32_t milliseconds) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(milliseconds)) != 0) {
        HandleEvent(event);
        PumpHostEvents();
    }
}

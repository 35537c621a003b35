// SDL events of the open screens read for their windows; a lost X connection closes every window.
#include "platform/host/event_source.h"

#include "platform/host/sdl/sdl_events.h"
#include "platform/host/sdl/sdl_screen.h"
#include "platform/host/sdl/x11_connection.h"

#include <SDL.h>

namespace {

void HandleEvent(const SDL_Event& event) {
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

// SDL events of the open screens turned into their windows' messages; a lost X connection closes
// every window.
#include "platform/host/event_source.h"

#include "platform/host/sdl/sdl_screen.h"
#include "platform/host/sdl/x11_connection.h"

#include <SDL.h>

namespace {

void HandleEvent(const SDL_Event& event, MessageSink sink) {
    for (SdlScreen* screen = FirstSdlScreen(); screen != nullptr; screen = screen->Next()) {
        // SDL_QUIT (the session or a signal ends the program) closes every window.
        if (event.type == SDL_QUIT || SdlEventWindowId(event) == screen->Id()) {
            screen->Apply(event, sink);
        }
    }
}

} // namespace

void PumpHostEvents(MessageSink sink) {
    if (FirstSdlScreen() == nullptr) {
        return;
    }
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        HandleEvent(event, sink);
    }
    if (TakeX11ConnectionLost()) {
        // Destroyed from outside (an X client kill): every window closes the normal way, so the
        // game saves and logs its end as after the close button.
        for (SdlScreen* screen = FirstSdlScreen(); screen != nullptr; screen = screen->Next()) {
            sink(MakeMessage(screen->Window(), WM_CLOSE, 0, 0));
        }
    }
}

void WaitForHostEvent(MessageSink sink, std::uint32_t milliseconds) {
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, static_cast<int>(milliseconds)) != 0) {
        HandleEvent(event, sink);
        PumpHostEvents(sink);
    }
}

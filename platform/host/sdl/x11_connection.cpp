// The X connection behind an SDL window: a lost connection noted instead of ending the process,
// and the pointer asked of the server.
#include "platform/host/sdl/x11_connection.h"

#include <SDL.h>
#include <SDL_syswm.h>

#include <X11/Xlib.h>

namespace {

bool connectionLost = false;
bool everLost = false;

// Xlib's own I/O error handler would end the process; this one returns, so that Xlib goes on to
// the exit handler below.
int OnIOError(Display*) {
    return 0;
}

// Called by Xlib in place of exiting; returning lets the program go on with a display whose
// every later call fails at once.
void OnConnectionLost(Display*, void*) {
    connectionLost = true;
    everLost = true;
}

} // namespace

void WatchX11Connection(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (SDL_GetWindowWMInfo(window, &info) == SDL_TRUE && info.subsystem == SDL_SYSWM_X11) {
        XSetIOErrorHandler(OnIOError);
        XSetIOErrorExitHandler(info.info.x11.display, OnConnectionLost, nullptr);
    }
}

bool TakeX11ConnectionLost() {
    const bool lost = connectionLost;
    connectionLost = false;
    return lost;
}

bool X11ConnectionWasLost() {
    return everLost;
}

bool QueryX11Pointer(SDL_Window* window, int& desktopX, int& desktopY, int& windowX, int& windowY) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (everLost || SDL_GetWindowWMInfo(window, &info) != SDL_TRUE ||
        info.subsystem != SDL_SYSWM_X11) {
        return false;
    }
    ::Window root = 0;
    ::Window child = 0;
    unsigned int buttons = 0;
    return XQueryPointer(info.info.x11.display, info.info.x11.window, &root, &child, &desktopX,
                         &desktopY, &windowX, &windowY, &buttons) == True;
}

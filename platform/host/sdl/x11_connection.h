// The X connection behind an SDL window: notices when the server drops it, so the game closes
// normally, and asks the server where the pointer is.
#pragma once

struct SDL_Window;

// From now on a lost connection of the X display behind window (an X client kill, the server
// going away) no longer ends the process inside Xlib: it is only noted for
// TakeX11ConnectionLost. Does nothing for windows of other video drivers.
void WatchX11Connection(SDL_Window* window);

// True once after a watched connection was lost; false again until the next loss.
bool TakeX11ConnectionLost();
// Whether a watched connection was ever lost: nothing may wait on it any more.
bool X11ConnectionWasLost();

// Where the X server has the pointer now, on the desktop and relative to the window (SDL's own
// answers may be those from before a warp or a move of the window). False for windows of other
// video drivers.
bool QueryX11Pointer(SDL_Window* window, int& desktopX, int& desktopY, int& windowX, int& windowY);

// Notices when the X server drops the game's connection, so the game closes normally.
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

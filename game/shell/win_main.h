// The program entry: start-up, the message loop and shut-down.
#pragma once

#include "platform/win32/window.h"

// Exit status when no window could be opened at all (for instance without a display server).
inline constexpr int kExitNoWindow = 1;

// Runs the game and returns its exit status: 0 after a normal end, kExitNoWindow when no window
// could be opened. Only the instance handle is used.
int WinMain(HINSTANCE instance, HINSTANCE previousInstance, char* commandLine, int showMode);

// The game window's procedure: turns messages into the input state and the active flag.
#pragma once

#include "platform/window.h"

// Handles one message, then asks the window to close if quitRequested is set, and always
// returns what DefWindowProcA returns for the message.
LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

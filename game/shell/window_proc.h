// The game window's procedure: turns messages into the input state and the active flag.
#pragma once

#include "platform/win32/window.h"

// Mouse positions are taken unsigned from WM_MOUSEMOVE (0..65535 each); mouseButtons has bit 0
// for the left and bit 1 for the right button.
//
// Handles one message, then asks the window to close if quitRequested is set, and always
// returns what DefWindowProcA returns for the message.
LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

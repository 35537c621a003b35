// Opening and closing the game window's full-screen display.
#pragma once

#include "platform/win32/win_types.h"

// Reads the colour depth from "gfx\vid.cfg", creates appWindow and opens display at 1024 x 768:
// 32 bits first with 16 as the fall-back, or 16 only when the file holds 16. Logs the outcome
// of each attempt. Returns 0 on success, else the failure code of the last attempt.
int InitDisplay(HINSTANCE instance);

// Releases display; always returns 0.
int ShutdownDisplay();

// The game's one top-level window: registers its class, creates, shows and focuses it, and hides
// the system cursor (the game draws its own).
#pragma once

#include <cstdint>

#include "platform/win32/window.h"

class AppWindow {
  public:
    AppWindow();

    // Registers the class (style CS_HREDRAW | CS_VREDRAW, no cursor, no background) with
    // windowProc as the procedure that receives every message of the window, creates a
    // WS_POPUP | WS_VISIBLE window on the desktop, shows it with showCommand, gives it the focus
    // and hides the system cursor once. The icon number's low 16 bits name the icon resource.
    // Returns the window, or null when none was made. Once a window exists, returns it and does
    // nothing else.
    HWND Create(HINSTANCE instance, const char* className, const char* title,
                std::int32_t iconNumber, std::int32_t showCommand, WNDPROC windowProc);
    HWND GetHandle() const;
    // Sets the window style and returns the previous one; 0 without a window, and then the
    // platform is not called.
    LONG SetStyle(DWORD style);

    HWND hwnd;
};

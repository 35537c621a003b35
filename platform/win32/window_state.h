// What the test controls of platform/win32/window_testing.h (linked by test builds alone) reach in
// the windows: their switches, the idle hook, the call counters, and the steps they take.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/win32/window.h"

class HostScreen;

// Platform calls counted since the last reset, and the cursor's display counter (the system
// cursor shows while it is 0 or more; ShowCursor returns it as well).
struct WindowCounters {
    int registerClassCalls;
    int createWindowCalls;
    int showCursorCalls;
    int setWindowLongCalls;
    int cursorDisplayCount;
};

struct WindowControls {
    bool headless = false;              // windows open without a screen, input only as posted
    bool creationFails = false;         // window creations fail, as without a display server
    std::function<void()> idlePollHook; // called each time PeekMessageA finds no message
    WindowCounters counters{};
};

WindowControls& WindowControlState();

// Closes every window without messages and forgets every class, queued message and the focus.
void ForgetWindows();

// Queues WM_SIZE for a minimised or restored window as the platform does, minimising making
// every surface lost; nothing for an unknown window.
void DeliverMinimized(HWND window, bool minimized);

// The host's screen behind a handle; nullptr for a headless or unknown window.
const HostScreen* ScreenOf(HWND window);

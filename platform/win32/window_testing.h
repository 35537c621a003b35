// Test controls of the windows: headless windows, made failures, the idle hook, call counters,
// a simulated minimise and a reset to the process start. Defined in
// platform/win32/window_testing.cpp, which only test builds link.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/win32/window.h"
#include "platform/win32/window_state.h"

// Headless: windows open without any screen and take their input only from posted messages,
// so the whole game runs in tests. Must be chosen before the first CreateWindowExA.
void SetHeadlessWindows(bool headless);
// Makes the next window creations fail, as where no display server can be reached.
void SetWindowCreationFails(bool fails);
// Called each time PeekMessageA finds no message, so a test can act while a game loop polls
// without drawing, as when minimised (empty: nothing is called).
void SetIdlePollHook(std::function<void()> hook);

// Closes every window without messages and forgets every class, queued message, counter and
// control, as at process start. Handles given out before stay invalid.
void ResetWindowsForTest();

// Platform calls counted since the last reset, and the cursor's display counter.
using WindowTestCounters = WindowCounters;
WindowTestCounters GetWindowTestCounters();

// Does what the player minimising or restoring the window does, headless too: minimising makes
// every surface lost, and WM_SIZE (SIZE_MINIMIZED or SIZE_RESTORED) is posted for the window.
void SimulateWindowMinimized(HWND window, bool minimized);

// The host's id of the on-screen window behind a handle (the SDL window id under the SDL host); 0
// for a headless or unknown window.
std::uint32_t GetScreenWindowId(HWND window);

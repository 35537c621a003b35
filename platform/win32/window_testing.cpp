// The windows' test controls, linked by tests only.
#include "platform/win32/window_testing.h"

#include <utility>

#include "platform/host/screen.h"

// The switch is read by later window creations; the header asks for it before the first
// CreateWindowExA.
void SetHeadlessWindows(bool headless) {
    WindowControlState().headless = headless;
}

void SetWindowCreationFails(bool fails) {
    WindowControlState().creationFails = fails;
}

void SetIdlePollHook(std::function<void()> hook) {
    WindowControlState().idlePollHook = std::move(hook);
}

// ForgetWindows clears windows, classes, the queue and the focus; assigning fresh controls then
// clears the switches, the hook and the counters, so headless goes back to false.
void ResetWindowsForTest() {
    ForgetWindows();
    WindowControlState() = WindowControls{};
}

WindowTestCounters GetWindowTestCounters() {
    return WindowControlState().counters;
}

void SimulateWindowMinimized(HWND window, bool minimized) {
    DeliverMinimized(window, minimized);
}

// 0 is the answer both for a headless handle and for an unknown one.
std::uint32_t GetScreenWindowId(HWND window) {
    const HostScreen* screen = ScreenOf(window);
    return screen != nullptr ? screen->Id() : 0;
}

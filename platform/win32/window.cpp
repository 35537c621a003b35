// Windows and the process's posted-message queue: Win32 window and message calls over the host's
// screens and events, or over headless windows that receive only posted messages.
#include "platform/win32/window.h"

#include "platform/host/event_source.h"
#include "platform/host/icon_resource.h"
#include "platform/host/input_event.h"
#include "platform/host/letterbox.h"
#include "platform/host/message_box.h"
#include "platform/host/screen.h"

#include <algorithm>
#include <cstdio>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/win32/ddraw.h"
#include "platform/win32/input_translation.h"
#include "platform/win32/key_repeat.h"
#include "platform/win32/system.h"
#include "platform/win32/window_state.h"

namespace {

constexpr std::uintptr_t kDesktopHandle = 0x10;
constexpr std::uintptr_t kFirstWindowHandle = 0x100;
constexpr std::uintptr_t kHandleStep = 0x10;
constexpr std::uintptr_t kModuleHandle = 0x400000;
constexpr ATOM kFirstClassAtom = 0xC000;
constexpr UINT kIconMask = 0xF0;
// While every window is out of sight, PeekMessageA waits this long for an event before it answers
// that none waits, so a polling loop sleeps instead of spinning.
constexpr std::uint32_t kOutOfSightWaitMs = 10;
// GetMessageA waits in slices of this length while a window on screen may still send something.
constexpr std::uint32_t kBlockingWaitMs = 100;

struct WindowClass {
    std::string name;
    WNDPROC proc;
    HICON icon;
};

struct Window {
    WNDPROC proc;
    LONG style;
    bool visible;
    bool sizeSent;
    bool destroying;
    std::unique_ptr<HostScreen> screen;
    InputTranslation input;
    KeyRepeat repeat;
};

// A posted message with its extra information (GetMessageExtraInfo).
struct Queued {
    MSG msg;
    LPARAM extraInfo;
};

// The windows, the queue and the controls the tests set (window_state.h).
struct WindowSystem : WindowControls {
    std::vector<WindowClass> classes;
    std::map<HWND, Window> windows;
    std::uintptr_t nextHandle = kFirstWindowHandle;
    std::deque<Queued> queue;
    LPARAM extraInfo = 0;
    HWND focus = nullptr;
};

WindowSystem& System() {
    static WindowSystem system;
    return system;
}

char AsciiLower(char c) {
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Class names compare without regard to ASCII case, as on Windows.
bool SameClassName(const std::string& name, std::string_view other) {
    return std::equal(name.begin(), name.end(), other.begin(), other.end(),
                      [](char a, char b) { return AsciiLower(a) == AsciiLower(b); });
}

const WindowClass* FindClass(const char* name) {
    for (const WindowClass& windowClass : System().classes) {
        if (SameClassName(windowClass.name, name)) {
            return &windowClass;
        }
    }
    return nullptr;
}

Window* FindWindow(HWND window) {
    auto& windows = System().windows;
    const auto found = windows.find(window);
    return found == windows.end() ? nullptr : &found->second;
}

bool IsCursorShown() {
    return System().counters.cursorDisplayCount >= 0;
}

MSG Enqueue(MSG msg, LPARAM extraInfo = 0) {
    msg.time = GetTickCount();
    System().queue.push_back(Queued{msg, extraInfo});
    return msg;
}

// Queues a message from the platform; minimising takes the display's surfaces with it, as the
// exclusive display did when it lost the screen. The window's repeat follows its gamepad keys.
void Deliver(const MSG& msg, LPARAM extraInfo) {
    if (msg.message == WM_SIZE && msg.wParam == SIZE_MINIMIZED) {
        LoseAllSurfaces();
    }
    const MSG queued = Enqueue(msg, extraInfo);
    if (Window* window = FindWindow(msg.hwnd)) {
        window->repeat.Follow(queued);
    }
}

// Queues the repeats of held gamepad directions that are due.
void DeliverRepeats() {
    const DWORD now = GetTickCount();
    for (auto& [handle, window] : System().windows) {
        window.repeat.Emit(now, &Deliver);
    }
}

// How long GetMessageA may wait for an event: no longer than until the next repeat is due.
std::uint32_t BlockingWait() {
    const DWORD now = GetTickCount();
    std::uint32_t wait = kBlockingWaitMs;
    for (const auto& [handle, window] : System().windows) {
        if (const std::optional<DWORD> due = window.repeat.UntilDue(now)) {
            wait = std::min<std::uint32_t>(wait, *due);
        }
    }
    return wait;
}

// Takes an event a host read for a window: its translation makes the window's messages.
InputResponse TakeInput(HWND handle, const InputEvent& event) {
    Window* window = FindWindow(handle);
    return window != nullptr ? window->input.Translate(handle, event, &Deliver) : InputResponse{};
}

bool AnyScreenWindow() {
    const auto& windows = System().windows;
    return std::any_of(windows.begin(), windows.end(),
                       [](const auto& entry) { return entry.second.screen != nullptr; });
}

bool AllScreenWindowsOutOfSight() {
    bool any = false;
    for (const auto& [handle, window] : System().windows) {
        if (window.screen != nullptr) {
            if (!window.screen->IsOutOfSight()) {
                return false;
            }
            any = true;
        }
    }
    return any;
}

bool Matches(const MSG& msg, HWND window, UINT filterMin, UINT filterMax) {
    if (window != nullptr && msg.hwnd != window) {
        return false;
    }
    return (filterMin == 0 && filterMax == 0) ||
           (msg.message >= filterMin && msg.message <= filterMax);
}

std::deque<Queued>::iterator FindMessage(HWND window, UINT filterMin, UINT filterMax) {
    auto& queue = System().queue;
    return std::find_if(queue.begin(), queue.end(), [&](const Queued& queued) {
        return Matches(queued.msg, window, filterMin, filterMax);
    });
}

// Hands over a queued message, keeping its extra information for GetMessageExtraInfo.
MSG Take(const Queued& queued) {
    System().extraInfo = queued.extraInfo;
    return queued.msg;
}

void DestroyWindowNow(HWND handle) {
    Window* window = FindWindow(handle);
    if (window == nullptr || window->destroying) {
        return;
    }
    window->destroying = true;
    const WNDPROC proc = window->proc;
    proc(handle, WM_DESTROY, 0, 0);
    WindowSystem& system = System();
    system.windows.erase(handle);
    std::erase_if(system.queue,
                  [handle](const Queued& queued) { return queued.msg.hwnd == handle; });
    if (system.focus == handle) {
        system.focus = nullptr;
    }
}

} // namespace

HINSTANCE GetModuleHandleA(const char* moduleName) {
    return moduleName == nullptr ? reinterpret_cast<HINSTANCE>(kModuleHandle) : nullptr;
}

ATOM RegisterClassA(const WNDCLASSA* windowClass) {
    WindowSystem& system = System();
    ++system.counters.registerClassCalls;
    if (windowClass == nullptr || windowClass->lpfnWndProc == nullptr ||
        windowClass->lpszClassName == nullptr || FindClass(windowClass->lpszClassName) != nullptr) {
        return 0;
    }
    system.classes.push_back(
        WindowClass{windowClass->lpszClassName, windowClass->lpfnWndProc, windowClass->hIcon});
    return static_cast<ATOM>(kFirstClassAtom + system.classes.size() - 1);
}

HWND CreateWindowExA(DWORD, const char* className, const char* windowName, DWORD style, int, int,
                     int, int, HWND, HMENU, HINSTANCE, void*) {
    WindowSystem& system = System();
    ++system.counters.createWindowCalls;
    if (system.creationFails || className == nullptr) {
        return nullptr;
    }
    const WindowClass* windowClass = FindClass(className);
    if (windowClass == nullptr) {
        return nullptr;
    }
    const bool visible = (style & WS_VISIBLE) != 0;
    const HWND handle = reinterpret_cast<HWND>(system.nextHandle);
    std::unique_ptr<HostScreen> screen;
    if (!system.headless) {
        screen = OpenHostScreen(handle, windowName, visible, &TakeInput);
        if (screen == nullptr) {
            return nullptr;
        }
        screen->SetIcon(IconFromHandle(windowClass->icon));
        ShowHostCursor(IsCursorShown());
    }
    system.nextHandle += kHandleStep;
    system.windows.emplace(handle, Window{windowClass->proc,
                                          static_cast<LONG>(style),
                                          visible,
                                          false,
                                          false,
                                          std::move(screen),
                                          {},
                                          {}});
    return handle;
}

BOOL ShowWindow(HWND handle, int command) {
    Window* window = FindWindow(handle);
    if (window == nullptr) {
        return FALSE;
    }
    const BOOL wasVisible = window->visible ? TRUE : FALSE;
    window->visible = command != SW_HIDE;
    if (window->screen != nullptr) {
        if (window->visible) {
            window->screen->Show();
        } else {
            window->screen->Hide();
        }
    }
    if (window->visible && !window->sizeSent) {
        // The first showing reports the size at once, so the game is active when its loop starts.
        window->sizeSent = true;
        const WNDPROC proc = window->proc;
        proc(handle, WM_SIZE, SIZE_RESTORED, MAKELPARAM(kGameWidth, kGameHeight));
        // The pointer is where it is, not at (0, 0), before the mouse first moves.
        window = FindWindow(handle);
        if (window != nullptr && window->screen != nullptr) {
            window->screen->SendPointer();
        }
    }
    return wasVisible;
}

BOOL UpdateWindow(HWND window) {
    return FindWindow(window) != nullptr ? TRUE : FALSE;
}

HWND SetFocus(HWND handle) {
    Window* window = FindWindow(handle);
    if (window == nullptr) {
        return nullptr;
    }
    WindowSystem& system = System();
    const HWND previous = system.focus;
    system.focus = handle;
    if (window->screen != nullptr) {
        window->screen->Raise();
    }
    return previous;
}

int ShowCursor(BOOL show) {
    WindowCounters& counters = System().counters;
    ++counters.showCursorCalls;
    counters.cursorDisplayCount += show != FALSE ? 1 : -1;
    ShowHostCursor(IsCursorShown());
    return counters.cursorDisplayCount;
}

LONG SetWindowLongA(HWND handle, int index, LONG value) {
    ++System().counters.setWindowLongCalls;
    Window* window = FindWindow(handle);
    if (window == nullptr || index != GWL_STYLE) {
        return 0;
    }
    return std::exchange(window->style, value);
}

HWND GetDesktopWindow() {
    return reinterpret_cast<HWND>(kDesktopHandle);
}

// No icon resources are linked into the program.
// Only icons given by number exist: those the program carries (icon_resource.h).
HICON LoadIconA(HINSTANCE, const char* name) {
    const auto id = reinterpret_cast<std::uintptr_t>(name);
    return id <= 0xFFFF ? FindIconResource(static_cast<std::uint16_t>(id)) : nullptr;
}

BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags) {
    PumpHostEvents();
    DeliverRepeats();
    auto found = FindMessage(window, filterMin, filterMax);
    if (found == System().queue.end() && AllScreenWindowsOutOfSight()) {
        WaitForHostEvent(kOutOfSightWaitMs);
        found = FindMessage(window, filterMin, filterMax);
    }
    if (found == System().queue.end()) {
        if (System().idlePollHook) {
            System().idlePollHook();
        }
        return FALSE;
    }
    if ((removeFlags & PM_REMOVE) != 0) {
        const MSG taken = Take(*found);
        System().queue.erase(found);
        if (msg != nullptr) {
            *msg = taken;
        }
    } else if (msg != nullptr) {
        *msg = found->msg;
    }
    return TRUE;
}

BOOL GetMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax) {
    if (msg == nullptr || (window != nullptr && FindWindow(window) == nullptr)) {
        return -1;
    }
    for (;;) {
        PumpHostEvents();
        DeliverRepeats();
        const auto found = FindMessage(window, filterMin, filterMax);
        if (found != System().queue.end()) {
            *msg = Take(*found);
            System().queue.erase(found);
            return msg->message == WM_QUIT ? FALSE : TRUE;
        }
        if (!AnyScreenWindow()) {
            // Nothing is queued and no window on screen is left to send anything: waiting would
            // never end, so the loop is told to quit.
            *msg = MakeMessage(nullptr, WM_QUIT, 0, 0);
            return FALSE;
        }
        WaitForHostEvent(BlockingWait());
    }
}

// Key messages would become character messages here; nothing in the game reads characters.
BOOL TranslateMessage(const MSG* msg) {
    if (msg == nullptr) {
        return FALSE;
    }
    const UINT message = msg->message;
    return (message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN ||
            message == WM_SYSKEYUP)
               ? TRUE
               : FALSE;
}

LRESULT DispatchMessageA(const MSG* msg) {
    if (msg == nullptr) {
        return 0;
    }
    const Window* window = FindWindow(msg->hwnd);
    if (window == nullptr) {
        return 0;
    }
    const WNDPROC proc = window->proc;
    return proc(msg->hwnd, msg->message, msg->wParam, msg->lParam);
}

BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (window != nullptr && FindWindow(window) == nullptr) {
        return FALSE;
    }
    Enqueue(MakeMessage(window, message, wParam, lParam));
    return TRUE;
}

void PostQuitMessage(int exitCode) {
    Enqueue(MakeMessage(nullptr, WM_QUIT, static_cast<WPARAM>(exitCode), 0));
}

LPARAM GetMessageExtraInfo() {
    return System().extraInfo;
}

LRESULT DefWindowProcA(HWND window, UINT message, WPARAM, LPARAM) {
    if (message == WM_CLOSE) {
        DestroyWindowNow(window);
    }
    return 0;
}

int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type) {
    const char* body = text != nullptr ? text : "";
    const char* title = caption != nullptr ? caption : "Error";
    if (!System().headless) {
        const Window* window = FindWindow(owner);
        const HostScreen* parent = window != nullptr ? window->screen.get() : nullptr;
        if (ShowHostMessageBox(parent, title, body, (type & kIconMask) == MB_ICONERROR)) {
            return IDOK;
        }
    }
    // No display can show it: the player reads it on standard error instead.
    std::fprintf(stderr, "%s: %s\n", title, body);
    return IDOK;
}

BOOL SetRect(RECT* rect, int left, int top, int right, int bottom) {
    if (rect == nullptr) {
        return FALSE;
    }
    *rect = RECT{left, top, right, bottom};
    return TRUE;
}

WindowControls& WindowControlState() {
    return System();
}

void ForgetWindows() {
    WindowSystem& system = System();
    system.windows.clear();
    system.queue.clear();
    system.extraInfo = 0;
    system.classes.clear();
    system.focus = nullptr;
}

void DeliverMinimized(HWND window, bool minimized) {
    if (FindWindow(window) == nullptr) {
        return;
    }
    Deliver(minimized
                ? MakeMessage(window, WM_SIZE, SIZE_MINIMIZED, 0)
                : MakeMessage(window, WM_SIZE, SIZE_RESTORED, MAKELPARAM(kGameWidth, kGameHeight)),
            0);
}

const HostScreen* ScreenOf(HWND handle) {
    const Window* window = FindWindow(handle);
    return window != nullptr ? window->screen.get() : nullptr;
}

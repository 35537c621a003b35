// Windows and messages: the Win32 calls the game uses, over the host's screens (or headless); test
// controls are in platform/win32/window_testing.h.
#pragma once

#include "platform/win32/messages.h"
#include "platform/win32/win_types.h"

struct HMENU__;
struct HCURSOR__;
struct HBRUSH__;
using HMENU = HMENU__*;
using HCURSOR = HCURSOR__*;
using HBRUSH = HBRUSH__*;

using WNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);

struct WNDCLASSA {
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    const char* lpszMenuName;
    const char* lpszClassName;
};

// PeekMessageA options.
inline constexpr UINT PM_NOREMOVE = 0x0000;
inline constexpr UINT PM_REMOVE = 0x0001;

// Window class styles, window styles and placement.
inline constexpr UINT CS_VREDRAW = 0x0001;
inline constexpr UINT CS_HREDRAW = 0x0002;
inline constexpr DWORD WS_POPUP = 0x80000000u;
inline constexpr DWORD WS_VISIBLE = 0x10000000u;
inline constexpr int CW_USEDEFAULT = static_cast<int>(0x80000000u);
inline constexpr int GWL_STYLE = -16;

// ShowWindow commands.
inline constexpr int SW_HIDE = 0;
inline constexpr int SW_SHOWNORMAL = 1;
inline constexpr int SW_SHOW = 5;

// MessageBoxA styles and answers.
inline constexpr UINT MB_OK = 0x00000000;
inline constexpr UINT MB_ICONERROR = 0x00000010;
inline constexpr int IDOK = 1;

// A resource number passed where a name is expected.
inline const char* MAKEINTRESOURCEA(WORD id) {
    return reinterpret_cast<const char*>(static_cast<std::uintptr_t>(id));
}

HINSTANCE GetModuleHandleA(const char* moduleName);
ATOM RegisterClassA(const WNDCLASSA* windowClass);
HWND CreateWindowExA(DWORD exStyle, const char* className, const char* windowName, DWORD style,
                     int x, int y, int width, int height, HWND parent, HMENU menu,
                     HINSTANCE instance, void* param);
BOOL ShowWindow(HWND window, int command);
BOOL UpdateWindow(HWND window);
HWND SetFocus(HWND window);
int ShowCursor(BOOL show);
LONG SetWindowLongA(HWND window, int index, LONG value);
HWND GetDesktopWindow();
HICON LoadIconA(HINSTANCE instance, const char* name);
BOOL PeekMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax, UINT removeFlags);
BOOL GetMessageA(MSG* msg, HWND window, UINT filterMin, UINT filterMax);
BOOL TranslateMessage(const MSG* msg);
LRESULT DispatchMessageA(const MSG* msg);
BOOL PostMessageA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
void PostQuitMessage(int exitCode);
LRESULT DefWindowProcA(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
int MessageBoxA(HWND owner, const char* text, const char* caption, UINT type);
BOOL SetRect(RECT* rect, int left, int top, int right, int bottom);

// The extra information of the message last taken from the queue (messages.h).
LPARAM GetMessageExtraInfo();

// How these calls behave on this platform:
// - One posted-message queue for the process, first in first out; PostQuitMessage queues WM_QUIT
//   behind what was posted before it, and GetMessageA returns 0 when it takes it. Messages for a
//   window go with it when DefWindowProcA destroys it on WM_CLOSE (after sending WM_DESTROY).
// - GetMessageA never waits for messages that cannot come: with nothing queued and no window on
//   screen it returns 0 with WM_QUIT. PeekMessageA waits up to 10 ms for input while every window
//   on screen is minimised or hidden, so a polling loop sleeps; headless it never waits.
// - Mouse messages carry the position in the game's 1024 x 768 pixels (Alt+Enter switches between
//   the full desktop and a window; PLONKA_WINDOWED=1 starts in a window). In the black bars the
//   position lies outside 0..1023 / 0..767, packed as signed 16 bits as Windows packs it, and
//   the system pointer shows there. WM_MOUSEMOVE also comes without a motion of the mouse, with
//   where the pointer is: at the first ShowWindow, after Alt+Enter, and when the window moves or
//   changes size under it or the pointer leaves it (outside the window the position lies off the
//   picture). The platform never moves the system pointer.
// - Keys come as WM_KEYDOWN / WM_KEYUP, gamepad buttons and the left stick's directions too
//   (input_translation.h). The keyboard repeats its keys itself; the held D-pad and stick
//   direction pressed last is repeated here, as the keyboard would (key_repeat.h), made by
//   PeekMessageA and GetMessageA on the tick clock.
// - A window whose X connection the server drops (an X client kill) gets WM_CLOSE, as from the
//   close button, instead of the process ending inside Xlib.
// - Minimising the window makes every surface lost; the first ShowWindow sends WM_SIZE with
//   SIZE_RESTORED at once. MessageBoxA writes to standard error where no display can show it.

// The application window: class registration, creation, showing, focus and the hidden cursor.
#include "kit/app_window.h"

AppWindow::AppWindow() : hwnd(nullptr) {}

HWND AppWindow::Create(HINSTANCE instance, const char* className, const char* title,
                       std::int32_t iconNumber, std::int32_t showCommand, WNDPROC windowProc) {
    if (hwnd != nullptr) {
        return hwnd;
    }
    WNDCLASSA windowClass{};
    windowClass.style = CS_HREDRAW | CS_VREDRAW;
    windowClass.lpfnWndProc = windowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon =
        LoadIconA(instance, MAKEINTRESOURCEA(static_cast<WORD>(iconNumber & 0xFFFF)));
    windowClass.lpszClassName = className;
    // The result is not looked at: after a failed Create the class already exists, and the next
    // attempt goes on with it.
    RegisterClassA(&windowClass);
    hwnd = CreateWindowExA(0, className, title, WS_POPUP | WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, GetDesktopWindow(), nullptr, instance,
                           nullptr);
    if (hwnd == nullptr) {
        return nullptr;
    }
    ShowWindow(hwnd, showCommand);
    UpdateWindow(hwnd);
    SetFocus(hwnd);
    ShowCursor(FALSE);
    return hwnd;
}

HWND AppWindow::GetHandle() const {
    return hwnd;
}

LONG AppWindow::SetStyle(DWORD style) {
    if (hwnd == nullptr) {
        return 0;
    }
    return SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(style));
}

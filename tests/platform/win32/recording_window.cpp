// Recording window procedure and the game-shaped message loop used by the window tests.
#include "tests/platform/win32/recording_window.h"

#include <algorithm>

namespace {

std::vector<ReceivedMessage>& Log() {
    // The log is a function-local static, built on first use and shared by every window of the
    // class until ClearReceivedMessages empties it.
    static std::vector<ReceivedMessage> log;
    return log;
}

constexpr const char* kClassName = "Plonka! 2k1";

} // namespace

const std::vector<ReceivedMessage>& ReceivedMessages() {
    return Log();
}

void ClearReceivedMessages() {
    Log().clear();
}

int CountReceived(UINT message, std::optional<WPARAM> wParam) {
    const auto& log = Log();
    return static_cast<int>(
        std::count_if(log.begin(), log.end(), [&](const ReceivedMessage& received) {
            // Without a wParam, every message with that number counts. With one, only exact wParam
            // matches count.
            return received.message == message && (!wParam || received.wParam == *wParam);
        }));
}

LRESULT RecordingWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    Log().push_back(ReceivedMessage{window, message, wParam, lParam});
    // PostQuitMessage(0) here is what later makes GetMessageA in RunMessageLoop return 0 with
    // wParam 0. WM_CLOSE still goes on to DefWindowProcA afterwards.
    if (message == WM_CLOSE) {
        PostQuitMessage(0);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

std::optional<WPARAM> RunMessageLoop(int maxRounds) {
    MSG msg{};
    for (int round = 0; round < maxRounds; ++round) {
        // Peeking first means an empty queue costs one round instead of blocking in GetMessageA.
        if (PeekMessageA(&msg, nullptr, 0, 0, PM_NOREMOVE) == FALSE) {
            continue;
        }
        // GetMessageA returns 0 only for the quit message, whose wParam carries the exit code.
        if (GetMessageA(&msg, nullptr, 0, 0) == 0) {
            return msg.wParam;
        }
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    return std::nullopt;
}

HWND CreateRecordingWindow() {
    WNDCLASSA windowClass{};
    windowClass.lpfnWndProc = RecordingWindowProc;
    windowClass.lpszClassName = kClassName;
    RegisterClassA(&windowClass);
    // The class name is also the window title. The window is parented to the desktop window and
    // uses the current module's handle.
    return CreateWindowExA(0, kClassName, kClassName, WS_POPUP | WS_VISIBLE, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, GetDesktopWindow(), nullptr,
                           GetModuleHandleA(nullptr), nullptr);
}

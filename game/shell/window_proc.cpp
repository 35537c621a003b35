// WindowProc: mouse position and buttons, Escape, End and H, minimise (which saves the screen's
// files) and restore, close.
#include "game/shell/window_proc.h"

#include "game/puzzle/rules/game_variables.h"
#include "game/shell/screen_switch.h"
#include "platform/win32/system.h"

namespace {

constexpr std::int32_t kLeftButton = 1;
constexpr std::int32_t kRightButton = 2;
// The H key asks the in-game screen for a hint.
constexpr WPARAM kHintKey = 'H';

void HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED || wParam == SIZE_MAXHIDE) {
            appActive = false;
            if (wParam == SIZE_MINIMIZED) {
                // A minimised window may be closed without another word (a browser tab that is
                // hidden, then closed): what leaving the screen would keep is written now.
                SaveScreenFiles();
            }
        } else {
            // Time spent minimised does not count as frame time.
            appActive = true;
            lastTick = GetTickCount();
        }
        break;
    case WM_CLOSE:
        PostQuitMessage(0);
        break;
    case WM_KEYDOWN:
        if (wParam == VK_ESCAPE) {
            escapePressed = true;
        } else if (wParam == VK_END) {
            PostMessageA(window, WM_CLOSE, 0, 0);
        } else if (wParam == kHintKey) {
            hintRequested = true;
        }
        break;
    case WM_MOUSEMOVE: {
        const auto position = static_cast<DWORD>(lParam);
        mouseX = static_cast<std::int32_t>(position & 0xFFFF);
        mouseY = static_cast<std::int32_t>((position >> 16) & 0xFFFF);
        break;
    }
    case WM_LBUTTONDOWN:
        mouseButtons |= kLeftButton;
        break;
    case WM_LBUTTONUP:
        mouseButtons &= ~kLeftButton;
        break;
    case WM_RBUTTONDOWN:
        mouseButtons |= kRightButton;
        break;
    case WM_RBUTTONUP:
        mouseButtons &= ~kRightButton;
        break;
    default:
        break;
    }
}

} // namespace

LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    HandleMessage(window, message, wParam, lParam);
    if (quitRequested) {
        PostMessageA(window, WM_CLOSE, 0, 0);
    }
    return DefWindowProcA(window, message, wParam, lParam);
}

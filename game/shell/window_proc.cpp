// WindowProc: mouse position (and whether a finger moved it) and buttons, Escape, End, H and M,
// minimise (which saves the screen's files) and restore, close.
#include "game/shell/window_proc.h"

#include "game/puzzle/rules/game_variables.h"
#include "game/shell/finger_aim.h"
#include "game/shell/screen_switch.h"
#include "game/shell/sound_cues.h"
#include "platform/win32/system.h"

namespace {

constexpr std::int32_t kLeftButton = 1;
constexpr std::int32_t kRightButton = 2;
// The H key asks the in-game screen for a hint.
constexpr WPARAM kHintKey = 'H';
// The M key switches the sound off and on, on every screen.
constexpr WPARAM kSoundKey = 'M';

void HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    switch (message) {
    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED || wParam == SIZE_MAXHIDE) {
            appActive = false;
            SoundWindowActive(false);
            if (wParam == SIZE_MINIMIZED) {
                // A minimised window may be closed without another word (a browser tab that is
                // hidden, then closed): what leaving the screen would keep is written now.
                SaveScreenFiles();
            }
        } else {
            // Time spent minimised does not count as frame time.
            appActive = true;
            SoundWindowActive(true);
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
        } else if (wParam == kSoundKey) {
            ToggleSound(GetTickCount());
        }
        break;
    case WM_MOUSEMOVE: {
        const auto position = static_cast<DWORD>(lParam);
        mouseX = static_cast<std::int32_t>(position & 0xFFFF);
        mouseY = static_cast<std::int32_t>((position >> 16) & 0xFFFF);
        NotePointer(mouseX, mouseY, (GetMessageExtraInfo() & SIGNATURE_MASK) == MI_WP_SIGNATURE);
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

// WindowProc: mouse position (and whether a finger moved it) and buttons, keys and gamepad buttons
// (queued for the screen; End and M at once), minimise (which saves the screen's files) and
// restore, close.
#include "game/shell/window_proc.h"

#include "game/puzzle/rules/game_variables.h"
#include "game/puzzle/rules/key_cursor.h"
#include "game/shell/finger_aim.h"
#include "game/shell/key_actions.h"
#include "game/shell/screen_switch.h"
#include "game/shell/sound_cues.h"
#include "platform/win32/system.h"

namespace {

constexpr std::int32_t kLeftButton = 1;
constexpr std::int32_t kRightButton = 2;
// lParam's bit 30 marks a held key's repeat.
constexpr LPARAM kRepeatBit = LPARAM{1} << 30;

void KeyDown(HWND window, WPARAM key, LPARAM lParam) {
    const KeyCommand command = CommandOfKey(key);
    if ((lParam & kRepeatBit) != 0 && !CommandRepeats(command)) {
        return;
    }
    switch (command) {
    case KeyCommand::None:
        break;
    case KeyCommand::End:
        PostMessageA(window, WM_CLOSE, 0, 0);
        break;
    case KeyCommand::Sound:
        ToggleSound(GetTickCount());
        break;
    case KeyCommand::Back:
        // A custom level's search is cancelled by Escape whenever its frame comes.
        escapePressed = true;
        QueueKeyCommand(command);
        break;
    default:
        QueueKeyCommand(command);
        break;
    }
}

// The mouse is in use again once it really moves or is pressed: the keys' cursor hides and a
// carried piece follows the mouse.
void MouseUsed() {
    keyCursor.shown = false;
    keyCursor.aiming = false;
}

void MouseMoved(std::int32_t x, std::int32_t y) {
    if (x != mouseX || y != mouseY) {
        MouseUsed();
    }
    mouseX = x;
    mouseY = y;
}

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
        KeyDown(window, wParam, lParam);
        break;
    case WM_MOUSEMOVE: {
        const auto position = static_cast<DWORD>(lParam);
        MouseMoved(static_cast<std::int32_t>(position & 0xFFFF),
                   static_cast<std::int32_t>((position >> 16) & 0xFFFF));
        NotePointer(mouseX, mouseY, (GetMessageExtraInfo() & SIGNATURE_MASK) == MI_WP_SIGNATURE);
        break;
    }
    case WM_LBUTTONDOWN:
        MouseUsed();
        mouseButtons |= kLeftButton;
        break;
    case WM_LBUTTONUP:
        mouseButtons &= ~kLeftButton;
        break;
    case WM_RBUTTONDOWN:
        MouseUsed();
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

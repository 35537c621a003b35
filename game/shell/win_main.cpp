// WinMain: opens the log, window and display, runs the message loop and shuts the game down.
#include "game/shell/win_main.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "game/puzzle/custom_level.h"
#include "game/puzzle/game_variables.h"
#include "game/shell/display_setup.h"
#include "game/shell/frame_tick.h"
#include "game/shell/missing_level_exit.h"
#include "game/shell/objects.h"
#include "game/shell/saved_files.h"
#include "game/shell/screen_switch.h"
#include "kit/log.h"
#include "platform/win32/system.h"

namespace {

// The mouseButtons bit that a button-down message sets; 0 for any other message.
std::int32_t ButtonPressed(UINT message) {
    return message == WM_LBUTTONDOWN ? 1 : message == WM_RBUTTONDOWN ? 2 : 0;
}

// The mouseButtons bit that a button-up message clears; 0 for any other message.
std::int32_t ButtonReleased(UINT message) {
    return message == WM_LBUTTONUP ? 1 : message == WM_RBUTTONUP ? 2 : 0;
}

// Handles every waiting message before the next frame; frames run only while the window is
// active. Returns the wParam of the quit message.
//
// The screens see a click only as a button held at the moment of a frame. A press released
// before any frame ran (a touchpad tap delivers both at once) would be lost, so a release of a
// button pressed since the last frame waits until one frame has run.
//
// Once quitRequested is set, the window procedure closes the window at the next message. When
// no message waits, the loop asks for the close itself instead of waiting for one: no further
// message may ever come (a failed display draws nothing, and an Escape may have been released
// before the outro saw it), and the game would otherwise never end.
int RunMessageLoop() {
    MSG message{};
    std::int32_t pressedSinceFrame = 0;
    bool started = false;
    const auto runFrame = [&pressedSinceFrame, &started] {
        FrameTick();
        pressedSinceFrame = 0;
        if (!started) {
            // The first frame is shown: the heap's set-up for loading the start has done its work.
            started = true;
            FinishHeapStart();
        }
    };
    for (;;) {
        if (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
            if ((ButtonReleased(message.message) & pressedSinceFrame) != 0 && appActive &&
                !quitRequested) {
                runFrame();
                continue;
            }
            if (GetMessageA(&message, nullptr, 0, 0) <= 0) {
                break;
            }
            pressedSinceFrame |= ButtonPressed(message.message);
            TranslateMessage(&message);
            DispatchMessageA(&message);
        } else if (quitRequested) {
            PostMessageA(appWindow.GetHandle(), WM_CLOSE, 0, 0);
        } else if (appActive) {
            runFrame();
        }
    }
    return static_cast<int>(message.wParam);
}

void ShutDown() {
    LogWrite("\nProgrammende eingeleitet...\n");
    LeaveScreen();
    ShutdownDisplay();
    LogWrite("\n--- Programmende ---\n\n");
}

} // namespace

int WinMain(HINSTANCE instance, HINSTANCE, char*, int) {
    // A file size limit (ulimit -f) makes a write fail instead of killing the game.
    std::signal(SIGXFSZ, SIG_IGN);
    quitRequested = false;
    LogOpen(true, true, false, "prog.log");
    RemoveStaleSaveFiles();
    LogWrite("\n--- Programmstart ---\n\n");
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    InstallMissingLevelHandler();

    if (InitDisplay(instance) != 0) {
        quitRequested = true;
    }
    if (appWindow.GetHandle() == nullptr) {
        // Without a window no message would ever arrive, so the loop would never end.
        std::fputs("Plonka! 2k1: the game window could not be opened (no display available?).\n",
                   stderr);
        ShutDown();
        return kExitNoWindow;
    }

    // A level asked for on the command line is played at once.
    SwitchScreen(CustomLevelSelected() ? Screen::InGame : Screen::Intro);
    const int exitCode = RunMessageLoop();
    ShutDown();
    return exitCode;
}

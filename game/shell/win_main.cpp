// WinMain: opens the log, window and display, runs the message loop and shuts the game down.
#include "game/shell/win_main.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "game/puzzle/custom/custom_level.h"
#include "game/puzzle/rules/game_variables.h"
#include "game/shell/display_setup.h"
#include "game/shell/frame_tick.h"
#include "game/shell/missing_level_exit.h"
#include "game/shell/objects.h"
#include "game/shell/saved_files.h"
#include "game/shell/screen_switch.h"
#include "game/shell/sound_cues.h"
#include "kit/log.h"
#include "platform/host/main_loop.h"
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

// What the loop keeps from one pass to the next.
struct LoopState {
    MSG message{};
    // The mouseButtons bits of the buttons pressed since the last frame.
    std::int32_t pressedSinceFrame = 0;
    // Frames run so far, counted up to 2.
    int frames = 0;
    bool ended = false;
};

LoopState loop;
int exitCode = 0;

void RunFrame() {
    FrameTick();
    loop.pressedSinceFrame = 0;
    if (loop.frames < 2) {
        ++loop.frames;
        if (loop.frames == 1) {
            // The first frame is shown: the heap's set-up for loading the start has done its work.
            FinishHeapStart();
        } else {
            // With the second frame, so that the sound's set-up delays neither the first picture
            // nor the moment it is shown (a browser shows it once the pass that drew it ends).
            StartSound();
        }
    }
    CheckSoundDevice();
}

// One pass of the message loop: handles every waiting message, then runs a frame while the
// window is active. Returns false once the quit message came; its wParam is the exit code.
//
// The screens see a click only as a button held at the moment of a frame. A press released
// before any frame ran (a touchpad tap delivers both at once) would be lost, so a release of a
// button pressed since the last frame waits until one frame has run; that frame ends the pass.
//
// Once quitRequested is set, the window procedure closes the window at the next message. When
// no message waits, the pass asks for the close itself instead of waiting for one: no further
// message may ever come (a failed display draws nothing, and an Escape may have been released
// before the outro saw it), and the game would otherwise never end.
bool RunMessagePass() {
    if (loop.ended) {
        return false;
    }
    MSG& message = loop.message;
    while (PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE)) {
        if ((ButtonReleased(message.message) & loop.pressedSinceFrame) != 0 && appActive &&
            !quitRequested) {
            RunFrame();
            return true;
        }
        if (GetMessageA(&message, nullptr, 0, 0) <= 0) {
            loop.ended = true;
            exitCode = static_cast<int>(message.wParam);
            return false;
        }
        loop.pressedSinceFrame |= ButtonPressed(message.message);
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    if (quitRequested) {
        PostMessageA(appWindow.GetHandle(), WM_CLOSE, 0, 0);
    } else if (appActive) {
        RunFrame();
    }
    return true;
}

void ShutDown() {
    LogWrite("\nProgrammende eingeleitet...\n");
    LeaveScreen();
    StopSound();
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
    loop = LoopState{};
    exitCode = 0;
    RunHostMainLoop(&RunMessagePass, &ShutDown);
    return exitCode;
}

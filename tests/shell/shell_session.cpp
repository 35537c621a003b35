// In-process headless shell sessions for tests and benchmarks.
#include "tests/shell/shell_session.h"

#include "game/puzzle/hint/hint.h"
#include "game/puzzle/rules/board.h"
#include "game/puzzle/rules/game_variables.h"
#include "game/puzzle/rules/key_cursor.h"
#include "game/shell/display_setup.h"
#include "game/shell/frame_tick.h"
#include "game/shell/key_actions.h"
#include "game/shell/missing_level_exit.h"
#include "game/shell/objects.h"
#include "game/shell/screen_switch.h"
#include "game/shell/window_proc.h"
#include "kit/log.h"
#include "kit/log_testing.h"
#include "platform/win32/ddraw.h"
#include "platform/win32/ddraw_testing.h"
#include "platform/win32/system.h"
#include "platform/win32/system_testing.h"
#include "platform/win32/window_testing.h"
#include "tests/support/file_contents.h"

namespace fs = std::filesystem;

// Each ShellSession calls this before bringing up the display, so no test sees what an earlier one
// left behind. The key queue and the hint are cleared through their own calls rather than field by
// field.
void ResetGameState() {
    currentScreen = 0;
    escapePressed = false;
    quitRequested = false;
    appActive = false;
    mouseX = 0;
    mouseY = 0;
    mouseButtons = 0;
    lastTick = 0;
    screenElapsed = 0;
    gameSpeed = 0;
    highestLevel = 0;
    currentLevel = 0;
    puzzlePhase = 0;
    for (std::int32_t& slot : puzzleVars) {
        slot = 0;
    }
    hintRequested = false;
    keyCursor = {};
    ClearKeyQueue();
    HintCancel();
    board.Clear();
    for (FlyingStone& stone : flyingStones) {
        stone = {};
    }
}

// A missing or unreadable file gives "", so Log() and the tests can compare the text without
// checking for failure.
std::string RunFolder::Read(const fs::path& relative) const {
    return ReadFileBytes(Path() / relative).value_or("");
}

bool RunFolder::Exists(const fs::path& relative) const {
    return fs::exists(Path() / relative);
}

namespace {

// Removes every waiting message without handing it on.
void DropMessages() {
    MSG message{};
    // The empty body is intended: every message, WM_QUIT included, is removed and thrown away.
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
}

// Hands every waiting message to the window procedure, as the message loop does.
void DispatchWaitingMessages() {
    MSG message{};
    while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
        // WM_QUIT is skipped because there is no message loop here for it to end.
        if (message.message != WM_QUIT) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }
}

} // namespace

ShellSession::ShellSession(SessionOptions options) {
    // The fixture art and vid.cfg must be in the folder before InitDisplay reads them. Only depth
    // 16 writes the file; any other depth leaves it absent.
    WriteFixtureArt(folder_.Path(), options.art);
    if (options.depth == 16) {
        WriteFileBytes(folder_.Path() / "gfx" / "vid.cfg", "16\n");
    }
    // The windows are reset and headless mode is chosen before InitDisplay creates the window, and
    // the tick override is set first so the display's first tick reads clock_.
    ResetWindowsForTest();
    SetHeadlessWindows(!options.onScreen);
    appWindow.hwnd = nullptr;
    ResetGameState();
    ResetDdrawControls();
    LogResetForTesting();
    LogOpen(false, true, false, "prog.log");
    InstallMissingLevelHandler();
    SetPresenter(&presenter_);
    SetTickCountOverride(clock_);
    InitDisplay(GetModuleHandleA(nullptr));
    // A window on screen brought its own presenter.
    SetPresenter(&presenter_);
    // Messages posted while the window was being created are handled now, so every test starts
    // with an empty queue.
    DispatchWaitingMessages();
}

ShellSession::~ShellSession() {
    // The current screen is left before the display shuts down, and the messages still queued are
    // dropped so none reach the next session's window.
    LeaveScreen();
    currentScreen = 0;
    ShutdownDisplay();
    DropMessages();
    SetPresenter(nullptr);
    ClearTickCountOverride();
    ResetDdrawControls();
    ResetWindowsForTest();
    appWindow.hwnd = nullptr;
}

HWND ShellSession::Window() const {
    return appWindow.GetHandle();
}

void ShellSession::Send(UINT message, WPARAM wParam, LPARAM lParam) {
    WindowProc(Window(), message, wParam, lParam);
}

void ShellSession::DispatchMessages() {
    DispatchWaitingMessages();
}

void ShellSession::MouseTo(std::int32_t x, std::int32_t y) {
    Send(WM_MOUSEMOVE, 0, MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
}

void ShellSession::ClickFrame(std::int32_t x, std::int32_t y, std::uint32_t frameTime) {
    MouseTo(x, y);
    LeftDown();
    Frame(frameTime);
    LeftUp();
}

std::string ShellSession::TextAt(std::int32_t x, std::int32_t y) const {
    std::string text;
    // Each glyph is kTestGlyphAdvance wide. The loop steps right, keeping the last character of
    // each "font#" label, until a label without that prefix ends the text; the text is empty if
    // the first pixel is not a glyph.
    for (;; x += kTestGlyphAdvance) {
        const std::string label = At(x, y);
        if (label.rfind("font#", 0) != 0) {
            return text;
        }
        text += label.back();
    }
}

void ShellSession::SetClock(DWORD now) {
    clock_ = now;
    // Keeps the shell's tick count equal to clock_ after every change.
    SetTickCountOverride(clock_);
}

void ShellSession::Frame(std::uint32_t frameTime) {
    SetClock(clock_ + frameTime);
    FrameTick();
}

void ShellSession::RunUntilElapsed(std::uint32_t elapsed, std::uint32_t frameTime) {
    // The last frame is cut to what is left, so screenElapsed lands on elapsed. For example, if
    // screenElapsed rises by each frame's time, elapsed 50 with frames of 20 runs 20, 20 and 10.
    // The loop condition keeps the unsigned subtraction from going below zero.
    while (screenElapsed < elapsed) {
        const std::uint32_t left = elapsed - screenElapsed;
        Frame(left < frameTime ? left : frameTime);
    }
}

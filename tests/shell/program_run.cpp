// Whole-program headless runs driven by a script of timed messages.
#include "tests/shell/program_run.h"

#include <algorithm>

#include "game/shell/objects.h"
#include "game/shell/win_main.h"
#include "kit/log_testing.h"
#include "platform/win32/ddraw.h"
#include "platform/win32/ddraw_testing.h"
#include "platform/win32/system.h"
#include "platform/win32/system_testing.h"
#include "platform/win32/window_testing.h"

ProgramRun::ProgramRun(ArtSize art) {
    // The art is written and the window, DirectDraw, game and log state are reset before the
    // presenter is installed. After that, every frame the game presents goes through this run's
    // presenter.
    WriteFixtureArt(folder_.Path(), art);
    ResetWindowsForTest();
    SetHeadlessWindows(true);
    ResetDdrawControls();
    ResetGameState();
    appWindow.hwnd = nullptr;
    LogResetForTesting();
    SetPresenter(&presenter_);
}

ProgramRun::~ProgramRun() {
    // The presenter is removed first, so nothing left over from this run presents frames into an
    // object that is being destroyed.
    SetPresenter(nullptr);
    ClearTickCountOverride();
    ResetDdrawControls();
    ResetWindowsForTest();
    appWindow.hwnd = nullptr;
    LogResetForTesting();
}

void ProgramRun::Post(DWORD tick, UINT message, WPARAM wParam, LPARAM lParam) {
    script_.push_back({tick, message, wParam, lParam});
}

void ProgramRun::PostAll(const std::vector<TimedMessage>& messages) {
    script_.insert(script_.end(), messages.begin(), messages.end());
}

int ProgramRun::Run(std::uint32_t frameTime, std::uint64_t maxFrames) {
    // The sort is stable, so messages with the same tick are posted in the order they were added.
    std::stable_sort(script_.begin(), script_.end(),
                     [](const TimedMessage& a, const TimedMessage& b) { return a.tick < b.tick; });
    nextMessage_ = 0;
    frameTime_ = frameTime;
    maxFrames_ = maxFrames;
    clock_ = start_;
    // The game reads its time from this override, so the clock moves only when AfterFrame advances
    // it.
    SetTickCountOverride(clock_);
    // WinMain returns only when the program ends, and its exit code becomes the result of Run.
    return WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW);
}

void ProgramRun::AfterFrame() {
    clock_ += frameTime_;
    SetTickCountOverride(clock_);
    const HWND window = appWindow.GetHandle();
    // After each frame the clock moves by frameTime_, and every message that is now due is posted.
    // With a frameTime_ of 20, a message at tick 600 is posted after the 30th frame.
    while (nextMessage_ < script_.size() && script_[nextMessage_].tick <= clock_ - start_) {
        const TimedMessage& m = script_[nextMessage_++];
        PostMessageA(window, m.message, m.wParam, m.lParam);
    }
    // The equality test sends WM_CLOSE once, on the frame where the count reaches maxFrames_.
    if (presenter_.FrameCount() == maxFrames_) {
        PostMessageA(window, WM_CLOSE, 0, 0);
    }
}

void ProgramRun::ScriptPresenter::Present(const void* pixels, std::int32_t pitch,
                                          std::uint32_t width, std::uint32_t height,
                                          std::uint32_t bitsPerPixel, const FrameDamage& damage) {
    // The frame is stored first, so the watcher sees it before AfterFrame moves the clock and
    // posts the next messages.
    HeadlessPresenter::Present(pixels, pitch, width, height, bitsPerPixel, damage);
    if (run_.watcher_) {
        run_.watcher_(*this);
    }
    run_.AfterFrame();
}

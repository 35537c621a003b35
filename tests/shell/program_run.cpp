// Whole-program headless runs driven by a script of timed messages.
#include "tests/shell/program_run.h"

#include <algorithm>
#include <charconv>
#include <sstream>

#include "game/shell/objects.h"
#include "game/shell/win_main.h"
#include "kit/log_testing.h"
#include "platform/win32/ddraw.h"
#include "platform/win32/ddraw_testing.h"
#include "platform/win32/system.h"
#include "platform/win32/system_testing.h"
#include "platform/win32/window_testing.h"

namespace {

bool ParseKey(const std::string& name, WPARAM& key) {
    struct Named {
        const char* name;
        WPARAM key;
    };
    constexpr Named kKeys[] = {
        {"ESCAPE", VK_ESCAPE}, {"END", VK_END}, {"SPACE", VK_SPACE}, {"RETURN", VK_RETURN}};
    for (const Named& named : kKeys) {
        if (name == named.name) {
            key = named.key;
            return true;
        }
    }
    return false;
}

bool ParseLine(const std::string& line, TimedMessage& out) {
    std::istringstream in(line);
    std::string what;
    if (!(in >> out.tick >> what)) {
        return false;
    }
    out.wParam = 0;
    out.lParam = 0;
    if (what == "move") {
        int x = 0;
        int y = 0;
        if (!(in >> x >> y) || x < 0 || y < 0 || x > 0xFFFF || y > 0xFFFF) {
            return false;
        }
        out.message = WM_MOUSEMOVE;
        out.lParam = MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y));
    } else if (what == "ldown" || what == "lup" || what == "rdown" || what == "rup") {
        constexpr UINT kButtons[] = {WM_LBUTTONDOWN, WM_LBUTTONUP, WM_RBUTTONDOWN, WM_RBUTTONUP};
        const int index = (what[0] == 'r' ? 2 : 0) + (what.ends_with("up") ? 1 : 0);
        out.message = kButtons[index];
    } else if (what == "key" || what == "keyup") {
        std::string name;
        if (!(in >> name) || !ParseKey(name, out.wParam)) {
            return false;
        }
        out.message = what == "key" ? WM_KEYDOWN : WM_KEYUP;
    } else {
        return false;
    }
    std::string rest;
    return !(in >> rest);
}

} // namespace

bool ParseSession(std::string_view text, std::vector<TimedMessage>& out) {
    std::istringstream in{std::string(text)};
    std::string line;
    while (std::getline(in, line)) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos || line[first] == '#') {
            continue;
        }
        TimedMessage message{};
        if (!ParseLine(line, message)) {
            return false;
        }
        out.push_back(message);
    }
    return true;
}

ProgramRun::ProgramRun(ArtSize art) {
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
    std::stable_sort(script_.begin(), script_.end(),
                     [](const TimedMessage& a, const TimedMessage& b) { return a.tick < b.tick; });
    nextMessage_ = 0;
    frameTime_ = frameTime;
    maxFrames_ = maxFrames;
    clock_ = start_;
    SetTickCountOverride(clock_);
    return WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW);
}

void ProgramRun::AfterFrame() {
    clock_ += frameTime_;
    SetTickCountOverride(clock_);
    const HWND window = appWindow.GetHandle();
    while (nextMessage_ < script_.size() && script_[nextMessage_].tick <= clock_ - start_) {
        const TimedMessage& m = script_[nextMessage_++];
        PostMessageA(window, m.message, m.wParam, m.lParam);
    }
    if (presenter_.FrameCount() == maxFrames_) {
        PostMessageA(window, WM_CLOSE, 0, 0);
    }
}

void ProgramRun::ScriptPresenter::Present(const void* pixels, std::int32_t pitch,
                                          std::uint32_t width, std::uint32_t height,
                                          std::uint32_t bitsPerPixel, const FrameDamage& damage) {
    HeadlessPresenter::Present(pixels, pitch, width, height, bitsPerPixel, damage);
    if (run_.watcher_) {
        run_.watcher_(*this);
    }
    run_.AfterFrame();
}

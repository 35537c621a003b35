// The browser half of the pixel identity check, a test page's program (never part of the site):
// plays the pixel session on the fixed clock through the web host's canvas presenter and tells
// the page after every frame, which then reads the canvas. The arguments are the depth and the
// session's file (the pixel session by default).
#include <emscripten.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>

#include "game/shell/win_main.h"
#include "platform/host/paths.h"
#include "platform/host/web/web_presenter.h"
#include "platform/win32/window_testing.h"
#include "tests/web/replay_driver.h"

namespace {

constexpr std::uint32_t kFrameTime = 20;
constexpr std::uint64_t kMaxFrames = 5000;

// clang-format off
EM_JS(void, TellPageFrameShown, (double frame), {
    Module['replayFrame'](frame);
});
// clang-format on

} // namespace

int main(int argc, char** argv) {
    // The preloaded data are a writable run folder here: the player's files stay beside them.
    if (chdir("/plonka") != 0) {
        std::fputs("web replay: no data in /plonka\n", stderr);
        return 1;
    }
    std::ofstream(HostPath("gfx\\vid.cfg", PathUse::Write)) << (argc > 1 ? argv[1] : "32");
    const char* sessionPath = argc > 2 ? argv[2] : "/session.txt";
    std::vector<TimedMessage> session;
    if (!ReadSessionFile(sessionPath, session)) {
        std::fprintf(stderr, "web replay: no session in %s\n", sessionPath);
        return 1;
    }

    // Both live on after main: the browser runs the frames once main has returned.
    static WebPresenter canvas;
    static ReplayDriver driver(
        std::move(session), kFrameTime, kMaxFrames,
        [](std::uint64_t frame, const void*, std::int32_t, std::uint32_t, std::uint32_t,
           std::uint32_t) { TellPageFrameShown(static_cast<double>(frame)); });
    driver.ShowThrough(&canvas);
    // Headless windows: the messages come from the session only, never from the page's input.
    SetHeadlessWindows(true);
    SetPresenter(&driver);
    driver.Start();
    return WinMain(GetModuleHandleA(nullptr), nullptr, nullptr, SW_SHOW);
}

// A long run of random mouse and key input across every screen, through the real window
// procedure and frame: nothing may crash, trip a sanitizer or make the heap grow.
#include <gtest/gtest.h>

#include <malloc.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <random>

#include "game/puzzle/rules/game_variables.h"
#include "game/shell/frame_tick.h"
#include "game/shell/screen_switch.h"
#include "platform/host/presenter.h"
#include "platform/win32/ddraw.h"
#include "platform/win32/window_testing.h"
#include "tests/shell/shell_session.h"
#include "tests/shell/test_levels.h"

#if defined(__SANITIZE_ADDRESS__)
#define PLONKA_SOAK_ASAN 1
// The AddressSanitizer runtime's count of the bytes the program holds on its heap.
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

#ifdef PLONKA_SOAK_ASAN
// The sanitizers make every frame several times slower; a third of the frames still passes
// every screen many times.
constexpr int kFrames = 40000;
std::size_t HeapInUse() {
    return __sanitizer_get_current_allocated_bytes();
}
#else
constexpr int kFrames = 100000;
std::size_t HeapInUse() {
    return mallinfo2().uordblks;
}
#endif

constexpr std::size_t kHeapMargin = 1u << 20;

// Places worth clicking: the menu's buttons, the slider and ready button, the chooser, the
// in-game buttons and the board.
constexpr std::array<std::array<std::int32_t, 2>, 12> kHotSpots = {{
    {300, 380},
    {400, 520},
    {500, 650},
    {500, 450},
    {500, 500},
    {400, 430},
    {510, 430},
    {620, 430},
    {900, 670},
    {800, 730},
    {950, 730},
    {354, 654},
}};

class Monkey {
  public:
    explicit Monkey(ShellSession& session) : session_(session), random_(20010401) {}

    // Sends a few random messages through the queue and the real dispatch, then one frame.
    void Step() {
        const int messages = Pick(0, 3);
        for (int i = 0; i < messages; ++i) {
            PostRandomMessage();
        }
        Dispatch();
        if (Pick(0, 2000) == 0) {
            LoseAllSurfaces();
        }
        if (currentScreen == static_cast<std::int32_t>(Screen::Outro) &&
            (quitRequested || Pick(0, 300) == 0)) {
            // The outro only ends the program; the run goes on from the menu instead.
            quitRequested = false;
            SwitchScreen(Screen::Menu);
        }
        if (currentScreen == static_cast<std::int32_t>(Screen::Menu) && Pick(0, 15) == 0) {
            // The game never returns to the intro, and a click or a key soon leaves it and the
            // credits: the run visits both again now and then.
            SwitchScreen(Pick(0, 1) == 0 ? Screen::Intro : Screen::Outro);
        }
        const std::uint32_t frameTime = Pick(0, 50) == 0 ? Pick(0, 5000) : Pick(0, 60);
        session_.Frame(frameTime);
    }

  private:
    std::uint32_t Pick(std::uint32_t low, std::uint32_t high) {
        return std::uniform_int_distribution<std::uint32_t>(low, high)(random_);
    }

    void PostRandomMessage() {
        const HWND window = session_.Window();
        switch (Pick(0, 9)) {
        case 0:
        case 1: {
            const auto& spot = kHotSpots[Pick(0, kHotSpots.size() - 1)];
            const std::int32_t x = spot[0] + static_cast<std::int32_t>(Pick(0, 40)) - 20;
            const std::int32_t y = spot[1] + static_cast<std::int32_t>(Pick(0, 20)) - 10;
            PostMessageA(window, WM_MOUSEMOVE, 0,
                         MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)));
            break;
        }
        case 2:
            PostMessageA(
                window, WM_MOUSEMOVE, 0,
                MAKELPARAM(static_cast<WORD>(Pick(0, 0xFFFF)), static_cast<WORD>(Pick(0, 0xFFFF))));
            break;
        case 3:
            PostMessageA(
                window, WM_MOUSEMOVE, 0,
                MAKELPARAM(static_cast<WORD>(Pick(0, 1023)), static_cast<WORD>(Pick(0, 767))));
            break;
        case 4:
        case 5:
            PostMessageA(window, Pick(0, 1) ? WM_LBUTTONDOWN : WM_LBUTTONUP, 0, 0);
            break;
        case 6:
            PostMessageA(window, Pick(0, 1) ? WM_RBUTTONDOWN : WM_RBUTTONUP, 0, 0);
            break;
        case 7:
            PostMessageA(window, Pick(0, 1) ? WM_KEYDOWN : WM_KEYUP,
                         Pick(0, 3) == 0 ? VK_ESCAPE : Pick(0, 0xFF), 0);
            break;
        case 8:
            if (Pick(0, 50) == 0) {
                SimulateWindowMinimized(window, Pick(0, 1) == 0);
            }
            break;
        default:
            break;
        }
    }

    // The real dispatch, except that closes (End key, quitRequested) are dropped: the run goes on.
    void Dispatch() {
        MSG message{};
        while (PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)) {
            if (message.message == WM_CLOSE || message.message == WM_QUIT) {
                continue;
            }
            TranslateMessage(&message);
            DispatchMessageA(&message);
        }
    }

    ShellSession& session_;
    std::mt19937 random_;
};

TEST(SoakTest, RandomInputAcrossAllScreensNeitherFailsNorGrows) {
    ShellSession session({ArtSize::Tiny, 32});
    // Frames go nowhere: copying each whole frame out would cost more than the game itself.
    SetPresenter(nullptr);
    for (int level = 1; level <= 70; ++level) {
        if (level % 2 == 1) {
            WriteThreeStoneLevel(session.Folder().Path(), level, 3);
        } else {
            WriteLevel(session.Folder().Path(), level, kMixedRows, 4);
        }
    }
    SwitchScreen(Screen::Intro);
    Monkey monkey(session);
    std::array<int, 6> framesOn{};
    std::size_t heapAtCheckpoint = 0;
    for (int frame = 0; frame < kFrames; ++frame) {
        monkey.Step();
        ASSERT_GE(currentScreen, 1);
        ASSERT_LE(currentScreen, 5);
        ++framesOn[static_cast<std::size_t>(currentScreen)];
        ASSERT_GE(gameSpeed == 0 ? 175u : gameSpeed, 175u);
        ASSERT_LE(gameSpeed, 1279u);
        if (frame == kFrames / 5) {
            heapAtCheckpoint = HeapInUse();
        }
    }
    for (int screen = 1; screen <= 5; ++screen) {
        EXPECT_GT(framesOn[static_cast<std::size_t>(screen)], kFrames / 100) << screen;
    }
    std::printf("frames on intro %d, menu %d, in-game %d, options %d, outro %d\n", framesOn[1],
                framesOn[2], framesOn[3], framesOn[4], framesOn[5]);
    SwitchScreen(Screen::Menu);
    const std::size_t heapAtEnd = HeapInUse();
    EXPECT_LT(heapAtEnd, heapAtCheckpoint + kHeapMargin)
        << "at checkpoint " << heapAtCheckpoint << ", at end " << heapAtEnd;
}

} // namespace

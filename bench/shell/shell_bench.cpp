// Frame cost of each screen at 32 and 16 bits, headless (the headless presenter never waits),
// beside a memcpy of the bytes that screen's frame writes plus one whole-frame copy, which is
// what the present of a frame costs.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "game/puzzle/rules/game_variables.h"
#include "game/puzzle/rules/puzzle_update.h"
#include "game/shell/screen_switch.h"
#include "tests/shell/shell_session.h"

namespace {

constexpr std::uint32_t kScreenPixels = 1024 * 768;

// A screen and the pixels its frame writes with the realistic fixture art (background
// 1024 x 768, 60 x 60 stones, 24 x 32 glyphs and the sprite sizes of fixture_art.cpp).
struct ScreenCase {
    const char* name;
    Screen screen;
    std::uint32_t pixelsWritten;
};

constexpr ScreenCase kScreens[] = {
    // Background, logos 792 x 200 and 700 x 160, one star 64 x 64 (at 4350 ms).
    {"intro", Screen::Intro, kScreenPixels + 158400 + 112000 + 4096},
    // Background, three buttons 510 x 100, cursor 32 x 32.
    {"menu", Screen::Menu, kScreenPixels + 153000 + 1024},
    // Wall covering the screen, six stones, panel 768 x 384, 18 glyphs, track 500 x 60,
    // knob 32 x 60, ready button 120 x 60, cursor.
    {"options", Screen::Options,
     kScreenPixels + 21600 + 294912 + 18 * 768 + 30000 + 1920 + 7200 + 1024},
    // Background, 144 cells, 23 glyphs, three buttons, cursor.
    {"ingame", Screen::InGame, kScreenPixels + 144 * 3600 + 23 * 768 + 7200 + 10800 + 1024},
    // Background and the five credit lines on screen at 13000 ms (84 glyphs).
    {"outro", Screen::Outro, kScreenPixels + 84 * 768},
};

// Every cell holds a stone or a wall: the board draws all 144 of them.
void WriteFullBoard(ShellSession& session) {
    const std::string_view rows[12] = {"abcdefghijkl", "mnop#abcdefg", "hijklmnop#ab",
                                       "cdefghijklmn", "op#abcdefghi", "jklmnop#abcd",
                                       "efghijklmnop", "#abcdefghijk", "lmnop#abcdef",
                                       "ghijklmnop#a", "bcdefghijklm", "############"};
    WriteLevel(session.Folder().Path(), 1, rows, 99);
}

void FrameCost(benchmark::State& state, const ScreenCase& screen, std::uint32_t bits) {
    ShellSession session({ArtSize::Realistic, bits});
    WriteFullBoard(session);
    SwitchScreen(screen.screen);
    if (screen.screen == Screen::InGame) {
        puzzlePhase = PhasePick;
        session.MouseTo(1000, 20);
    } else {
        session.MouseTo(400, 520);
    }
    for (auto _ : state) {
        // Hold the timed screens at one moment: the intro with logos at rest and a star, the
        // outro with five lines of credits.
        if (screen.screen == Screen::Intro) {
            screenElapsed = 4330;
        } else if (screen.screen == Screen::Outro) {
            screenElapsed = 12980;
        }
        session.Frame(20);
    }
    state.counters["bytes_written"] = static_cast<double>(screen.pixelsWritten * bits / 8);
}

void CopyCost(benchmark::State& state, const ScreenCase& screen, std::uint32_t bits) {
    const std::size_t bytes =
        static_cast<std::size_t>(screen.pixelsWritten + kScreenPixels) * bits / 8;
    std::vector<std::uint8_t> source(bytes, 0x5A);
    std::vector<std::uint8_t> target(bytes);
    for (auto _ : state) {
        std::memcpy(target.data(), source.data(), bytes);
        benchmark::DoNotOptimize(target.data());
        benchmark::ClobberMemory();
    }
    state.counters["bytes"] = static_cast<double>(bytes);
}

} // namespace

int main(int argc, char** argv) {
    for (const std::uint32_t bits : {32u, 16u}) {
        for (const ScreenCase& screen : kScreens) {
            const std::string suffix = std::string(screen.name) + "/" + std::to_string(bits);
            benchmark::RegisterBenchmark(("Frame/" + suffix).c_str(), FrameCost, screen, bits)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("Memcpy/" + suffix).c_str(), CopyCost, screen, bits)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

// Whole in-game frames of the headless shell while a custom level's search runs behind its panel:
// the proof of a given level without moves, and the making of generated levels (--random,
// --daily). Prints per case the frames, the longest, the 99th percentile and the total time.
// Usage: plonka_bench_custom_frames [--seeds N]   (generated levels of least 6 from seeds 1..N)
// Run it on one core: taskset -c 1 build/release/bench/shell/plonka_bench_custom_frames
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "game/puzzle/custom/custom_level.h"
#include "game/puzzle/generator/level_generator.h"
#include "game/puzzle/rules/game_variables.h"
#include "game/puzzle/rules/puzzle_update.h"
#include "game/shell/screen_switch.h"
#include "tests/shell/shell_session.h"

namespace {

struct FrameTimes {
    std::vector<double> milliseconds;
    bool ended = false; // the search ended within the frames allowed
};

// Frames of 20 ms until the search before play is over.
FrameTimes RunSearchFrames(const CustomLevel& level) {
    FrameTimes times;
    ShellSession session(SessionOptions{ArtSize::Realistic});
    SelectCustomLevel(level);
    SwitchScreen(Screen::InGame);
    session.MouseTo(900, 200);
    for (int i = 0; i < 200000 && puzzlePhase == PhaseCustomSearch; ++i) {
        const auto start = std::chrono::steady_clock::now();
        session.Frame();
        times.milliseconds.push_back(
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count());
    }
    times.ended = puzzlePhase != PhaseCustomSearch;
    EndCustomLevel();
    return times;
}

void Report(const std::string& name, FrameTimes times) {
    std::vector<double>& ms = times.milliseconds;
    if (ms.empty()) {
        std::printf("%-34s no frames\n", name.c_str());
        return;
    }
    double total = 0.0;
    for (const double frame : ms) {
        total += frame;
    }
    std::sort(ms.begin(), ms.end());
    const std::size_t p99 = std::min(ms.size() - 1, ms.size() * 99 / 100);
    std::printf("%-34s %6zu frames, longest %6.2f ms, p99 %6.2f ms, %5.1f frames over 20 ms, "
                "%.2f s in all%s\n",
                name.c_str(), ms.size(), ms.back(), ms[p99],
                static_cast<double>(
                    std::count_if(ms.begin(), ms.end(), [](double frame) { return frame > 20.0; })),
                total / 1000.0, times.ended ? "" : " (not ended)");
    std::fflush(stdout);
}

CustomLevel Generated(std::uint32_t seed, int least, bool daily) {
    CustomLevel level;
    level.kind = CustomLevelKind::Generated;
    level.seed = seed;
    level.least = least;
    level.daily = daily;
    return level;
}

} // namespace

int main(int argc, char** argv) {
    int seeds = 5;
    for (int i = 1; i < argc; ++i) {
        if (std::string_view(argv[i]) == "--seeds" && i + 1 < argc) {
            seeds = std::max(1, std::atoi(argv[++i]));
        }
    }
    // Given levels without moves: generated boards, proven from scratch as a level file or code
    // that states no moves would be.
    for (const int least : {4, 6}) {
        GeneratedLevel generated;
        if (GenerateLevel(1, least, generated) != GeneratorStatus::Done) {
            continue;
        }
        CustomLevel given;
        given.kind = CustomLevelKind::Given;
        given.cells = generated.cells;
        Report("proof, least " + std::to_string(least), RunSearchFrames(given));
    }
    for (int seed = 1; seed <= seeds; ++seed) {
        Report("--random " + std::to_string(seed) + " --moves 6",
               RunSearchFrames(Generated(static_cast<std::uint32_t>(seed), 6, false)));
    }
    Report("--random 1 --moves 10", RunSearchFrames(Generated(1, 10, false)));
    Report("--daily (20261217, least 8)",
           RunSearchFrames(Generated(DailySeed(2026, 12, 17), kDailyLeast, true)));
    return 0;
}

// Hint time from the start of every level, searched in the game's frame slices, with the
// longest slice's processor time; and whole in-game frames of the headless shell while the
// hardest level's hint is searched.
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <string>
#include <string_view>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/puzzle/hint/hint.h"
#include "game/puzzle/rules/game_variables.h"
#include "game/puzzle/rules/puzzle_update.h"
#include "game/shell/screen_switch.h"
#include "tests/content/level_set.h"
#include "tests/shell/shell_session.h"
#include "tools/solver/level_start.h"

namespace {

// Processor time of the calling thread in milliseconds, so a slice's cost leaves out time the
// thread spends waiting or descheduled.
double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return 1e3 * static_cast<double>(now.tv_sec) + 1e-6 * static_cast<double>(now.tv_nsec);
}

// Each iteration restarts the level with its full move count, cancels any earlier hint and
// requests a new one, then calls HintFrame until the state leaves Searching; the first call after
// the request is not counted as a slice.
void BM_HintFromStart(benchmark::State& state, int number) {
    LevelSource level;
    std::string problems;
    if (!ReadLevel(number, level, problems)) {
        state.SkipWithError(problems.c_str());
        return;
    }
    gameSpeed = 500;
    double longestSlice = 0.0;
    std::int64_t slices = 0;
    // Stays true only if every iteration ended with the hint shown; one failure marks the whole
    // benchmark with an error after the loop.
    bool shown = true;
    for (auto _ : state) {
        StartLevel(level, static_cast<std::uint8_t>(level.moves));
        HintCancel();
        hintRequested = true;
        HintFrame();
        while (CurrentHintState() == HintState::Searching) {
            const double start = ThreadMilliseconds();
            HintFrame();
            longestSlice = std::max(longestSlice, ThreadMilliseconds() - start);
            ++slices;
        }
        shown = shown && CurrentHintState() == HintState::Shown;
    }
    if (!shown) {
        state.SkipWithError("no hint shown");
    }
    // Nodes are read once after the loop, so they describe the last search; slices are averaged
    // per iteration, e.g. 40 slices over 1 iteration gives 40.
    state.counters["nodes"] = static_cast<double>(HintSearchNodes());
    state.counters["slices"] =
        static_cast<double>(slices) / static_cast<double>(state.iterations());
    state.counters["longest_slice_ms"] = longestSlice;
    // No search is left running for the next registered benchmark.
    HintCancel();
}

// Frames of the running shell (drawing with pictures of the game's sizes, the hint's slice, the
// rules and the flip) from H to the shown move, with the level as level 1 of the run folder.
void BM_InGameFramesWhileHinting(benchmark::State& state, int number) {
    LevelSource level;
    std::string problems;
    if (!ReadLevel(number, level, problems)) {
        state.SkipWithError(problems.c_str());
        return;
    }
    const std::vector<std::string> rows = level.Rows();
    // The views point into rows, which must stay alive while WriteLevel reads them.
    std::string_view views[kPlayfieldSize];
    std::copy(rows.begin(), rows.end(), views);
    double longestFrame = 0.0;
    std::int64_t frames = 0;
    for (auto _ : state) {
        // Session setup, the level file, the screen switch, the click and the H key are untimed,
        // so only the frames after the key count.
        state.PauseTiming();
        ShellSession session(SessionOptions{ArtSize::Realistic});
        WriteLevel(session.Folder().Path(), 1, views, static_cast<std::uint8_t>(level.moves));
        SwitchScreen(Screen::InGame);
        session.ClickFrame(470, 420);
        session.MouseTo(900, 200);
        session.Key('H');
        state.ResumeTiming();
        // A do-while times at least one frame even if the search is already over by then.
        do {
            const double start = ThreadMilliseconds();
            session.Frame();
            longestFrame = std::max(longestFrame, ThreadMilliseconds() - start);
            ++frames;
        } while (CurrentHintState() == HintState::Searching);
        if (CurrentHintState() != HintState::Shown) {
            state.SkipWithError("no hint shown");
        }
    }
    state.counters["frames"] =
        static_cast<double>(frames) / static_cast<double>(state.iterations());
    state.counters["longest_frame_ms"] = longestFrame;
}

const bool registered = [] {
    for (int number = 1; number <= kLevelCount; ++number) {
        // Registration runs in a namespace-scope initializer before main, one benchmark per level,
        // each with a single iteration so its counters describe one search.
        benchmark::RegisterBenchmark(("BM_HintFromStart/" + LevelName(number)).c_str(),
                                     BM_HintFromStart, number)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    benchmark::RegisterBenchmark("BM_InGameFramesWhileHinting/64", BM_InGameFramesWhileHinting, 64)
        ->Unit(benchmark::kMillisecond)
        ->Iterations(1);
    return true;
}();

} // namespace

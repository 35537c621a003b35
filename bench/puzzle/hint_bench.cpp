// Hint time from the start of every level, searched in the game's frame slices, with the
// longest slice's processor time.
#include <algorithm>
#include <cstdint>
#include <ctime>
#include <string>

#include <benchmark/benchmark.h>

#include "game/puzzle/hint.h"
#include "game/shell/variables.h"
#include "tests/content/level_set.h"
#include "tools/solver/level_start.h"

namespace {

double ThreadMilliseconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return 1e3 * static_cast<double>(now.tv_sec) + 1e-6 * static_cast<double>(now.tv_nsec);
}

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
    state.counters["nodes"] = static_cast<double>(HintSearchNodes());
    state.counters["slices"] =
        static_cast<double>(slices) / static_cast<double>(state.iterations());
    state.counters["longest_slice_ms"] = longestSlice;
    HintCancel();
}

const bool registered = [] {
    for (int number = 1; number <= kLevelCount; ++number) {
        benchmark::RegisterBenchmark(("BM_HintFromStart/" + LevelName(number)).c_str(),
                                     BM_HintFromStart, number)
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1);
    }
    return true;
}();

} // namespace

// Timing helpers shared by the whole-frame window benchmarks: warm-up, the display check, SDL
// texture ownership, the memcpy bound, their settings, and the run that ends with a table.
#pragma once

#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "bench/kit/median_table.h"

struct TextureFree {
    void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
};
using SdlTexture = std::unique_ptr<SDL_Texture, TextureFree>;

// Frames shown before timing: a new window's first frames map it and touch fresh memory.
inline constexpr int kWarmUpFrames = 20;

// Shows frames untimed for the warm-up, then, after warmedUp, timed.
template <typename ShowFrame, typename WarmedUp = void (*)()>
void TimeFrames(
    benchmark::State& state, ShowFrame showFrame, WarmedUp warmedUp = [] {}) {
    for (int i = 0; i < kWarmUpFrames; ++i) {
        showFrame();
    }
    warmedUp();
    for (auto _ : state) {
        showFrame();
    }
}

// Skips the benchmark with an error when no X display is named.
inline bool NoDisplay(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no X display");
        return true;
    }
    return false;
}

// The bound: a memcpy of a whole width x height frame at bitsPerPixel.
inline void TimeFrameCopy(benchmark::State& state, int width, int height, int bitsPerPixel) {
    const auto bytes = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) *
                       static_cast<std::size_t>(bitsPerPixel / 8);
    const std::vector<std::uint8_t> from(bytes, 0x5A);
    std::vector<std::uint8_t> to(bytes);
    for (auto _ : state) {
        std::memcpy(to.data(), from.data(), bytes);
        benchmark::ClobberMemory();
    }
}

// Every shown-frame benchmark: wall time per frame, the process's CPU time beside it, in
// microseconds.
inline void ShownFrameSettings(benchmark::internal::Benchmark* benchmark) {
    benchmark->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMicrosecond);
}

// Console output as usual, then the benchmark's table of median wall times and ratios.
class WallTableReporter : public busy_scene::MedianReporter {
  public:
    using Table = std::function<void(const WallTableReporter&)>;
    explicit WallTableReporter(Table table)
        : MedianReporter(Clock::Wall), table_(std::move(table)) {}

    void Finalize() override {
        ConsoleReporter::Finalize();
        table_(*this);
    }

    using MedianReporter::Median;
    using MedianReporter::MedianCounter;
    using MedianReporter::Ratio;

  private:
    Table table_;
};

// Runs the registered benchmarks as 5 repetitions of at least minTime seconds each in random
// interleaved order, so every contender sees the same machine load, then prints table.
inline int RunShownFrames(int argc, char** argv, double minTime, WallTableReporter::Table table) {
    WallTableReporter reporter(std::move(table));
    return busy_scene::RunInterleaved(argc, argv, 5, minTime, reporter);
}

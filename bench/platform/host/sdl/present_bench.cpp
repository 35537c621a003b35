// Benchmark of one presented frame on the CPU: the copy into the texture and letterbox scaling
// through SDL's software renderer (dummy video driver), the copy that finds an unchanged frame
// beside a plain memcpy, a whole shown frame on an X display with the presenter's own renderer
// beside OpenGL, and the intervals between frames paced at the display's refresh.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "bench/platform/host/sdl/presenter_window.h"
#include "platform/host/letterbox.h"
#include "platform/pixels/frame_copy.h"

namespace {

// A frame of varied pixels; frames of different seeds differ in every pixel.
std::vector<std::uint8_t> BusyFrame(std::uint32_t bitsPerPixel, std::uint8_t seed = 0) {
    std::vector<std::uint8_t> frame(std::size_t{kGameWidth} * kGameHeight * (bitsPerPixel / 8));
    for (std::size_t i = 0; i < frame.size(); ++i) {
        frame[i] = static_cast<std::uint8_t>(i * 7 + seed);
    }
    return frame;
}

// Draws and shows a new frame each time (two frames taking turns, differing in every pixel).
void DrawAndShow(benchmark::State& state, const PresenterWindow& screen,
                 std::uint32_t bitsPerPixel) {
    const std::uint32_t pitch = kGameWidth * bitsPerPixel / 8;
    const std::vector<std::uint8_t> frames[] = {BusyFrame(bitsPerPixel, 0),
                                                BusyFrame(bitsPerPixel, 1)};
    std::size_t turn = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(screen.Presenter()->Draw(frames[turn].data(),
                                                          static_cast<std::int32_t>(pitch),
                                                          kGameWidth, kGameHeight, bitsPerPixel));
        SDL_RenderPresent(screen.Renderer());
        turn ^= 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(screen.Renderer(), &info);
    state.SetLabel(info.name);
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}

void BM_DrawFrame(benchmark::State& state) {
    setenv("SDL_RENDER_DRIVER", "software", 1);
    const PresenterWindow screen("dummy", static_cast<int>(state.range(1)),
                                 static_cast<int>(state.range(2)));
    if (screen.Presenter() == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    DrawAndShow(state, screen, static_cast<std::uint32_t>(state.range(0)));
}

BENCHMARK(BM_DrawFrame)
    ->ArgNames({"bpp", "outW", "outH"})
    ->Args({32, 1024, 768})
    ->Args({16, 1024, 768})
    ->Args({32, 1920, 1080})
    ->Args({16, 1920, 1080})
    ->Unit(benchmark::kMillisecond);

// The copy into the texture's pixels at the game's size: a frame the same as the one held
// (changed:0), one that differs in every pixel (changed:1), and a plain memcpy of the frame's
// bytes (memcpy:1) to measure both against. 16-bit frames are widened to 32 bits (widen:1).
void BM_CopyFrame(benchmark::State& state) {
    const auto bitsPerPixel = static_cast<std::uint32_t>(state.range(0));
    const bool widen = state.range(1) != 0;
    const bool changed = state.range(2) != 0;
    const bool plainMemcpy = state.range(3) != 0;
    const auto pitch = static_cast<std::int32_t>(kGameWidth * bitsPerPixel / 8);
    const std::uint32_t targetBytes = widen ? 4 : bitsPerPixel / 8;
    const auto targetPitch = static_cast<std::int32_t>(kGameWidth * targetBytes);
    const std::vector<std::uint8_t> frames[] = {BusyFrame(bitsPerPixel, 0),
                                                BusyFrame(bitsPerPixel, 1)};
    std::vector<std::uint8_t> target(std::size_t{kGameWidth} * kGameHeight * targetBytes);
    std::vector<std::uint8_t> narrowRows;
    std::vector<std::uint8_t>* kept = widen ? &narrowRows : nullptr;
    CopyFrameRows(FrameRows{frames[0].data(), pitch, kGameWidth, kGameHeight, bitsPerPixel},
                  target.data(), targetPitch, kept);
    std::size_t turn = 0;
    for (auto _ : state) {
        if (changed) {
            turn ^= 1;
        }
        if (plainMemcpy) {
            std::memcpy(target.data(), frames[turn].data(), frames[turn].size());
            benchmark::ClobberMemory();
        } else {
            benchmark::DoNotOptimize(CopyFrameRows(
                FrameRows{frames[turn].data(), pitch, kGameWidth, kGameHeight, bitsPerPixel},
                target.data(), targetPitch, kept));
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(frames[0].size()));
}

BENCHMARK(BM_CopyFrame)
    ->ArgNames({"bpp", "widen", "changed", "memcpy"})
    ->Args({32, 0, 0, 0})
    ->Args({32, 0, 1, 0})
    ->Args({32, 0, 1, 1})
    ->Args({16, 1, 0, 0})
    ->Args({16, 1, 1, 0})
    ->Args({16, 0, 1, 0})
    ->Args({16, 0, 1, 1})
    ->Unit(benchmark::kMicrosecond);

// A whole new frame in a 1024 x 768 window on an X display: the renderer the presenter picks
// (opengl:0) or SDL's OpenGL renderer (opengl:1). CPU time is the whole process's, because a CPU
// rasterizer for OpenGL works in threads of its own; the X server's share is not in it.
void BM_ShowFrameOnX11(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no X display");
        return;
    }
    if (state.range(0) == 1) {
        setenv("SDL_RENDER_DRIVER", "opengl", 1);
    } else {
        unsetenv("SDL_RENDER_DRIVER");
    }
    const PresenterWindow screen("x11", kGameWidth, kGameHeight);
    unsetenv("SDL_RENDER_DRIVER");
    if (screen.Presenter() == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    DrawAndShow(state, screen, static_cast<std::uint32_t>(state.range(1)));
}

BENCHMARK(BM_ShowFrameOnX11)
    ->ArgNames({"opengl", "bpp"})
    ->Args({0, 32})
    ->Args({0, 16})
    ->Args({1, 32})
    ->Args({1, 16})
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

// Frames handed to Present at the display's refresh in a 1024 x 768 X window, new ones (new:1)
// or the same one again (new:0): the intervals between Present's returns, as percentiles in
// milliseconds, and the frames more than half a period late.
void BM_PacedFramesOnX11(benchmark::State& state) {
    if (std::getenv("DISPLAY") == nullptr) {
        state.SkipWithError("no X display");
        return;
    }
    unsetenv("SDL_RENDER_DRIVER");
    const PresenterWindow screen("x11", kGameWidth, kGameHeight);
    if (screen.Presenter() == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    const bool newFrames = state.range(0) != 0;
    constexpr std::uint32_t kBits = 32;
    constexpr auto kPitch = static_cast<std::int32_t>(kGameWidth * kBits / 8);
    const std::vector<std::uint8_t> frames[] = {BusyFrame(kBits, 0), BusyFrame(kBits, 1)};
    std::vector<double> intervals;
    std::size_t turn = 0;
    auto last = std::chrono::steady_clock::now();
    for (auto _ : state) {
        screen.Presenter()->Present(frames[turn].data(), kPitch, kGameWidth, kGameHeight, kBits,
                                    FrameDamage::Whole());
        const auto now = std::chrono::steady_clock::now();
        intervals.push_back(std::chrono::duration<double, std::milli>(now - last).count());
        last = now;
        if (newFrames) {
            turn ^= 1;
        }
    }
    // The first interval is the first frame's, shown at once.
    intervals.erase(intervals.begin());
    if (intervals.empty()) {
        return;
    }
    std::ranges::sort(intervals);
    const auto at = [&intervals](double share) {
        return intervals[static_cast<std::size_t>(share *
                                                  static_cast<double>(intervals.size() - 1))];
    };
    SDL_DisplayMode mode{};
    const double periodMs = SDL_GetCurrentDisplayMode(0, &mode) == 0 && mode.refresh_rate > 0
                                ? 1000.0 / mode.refresh_rate
                                : 1000.0 / 60;
    state.counters["p50_ms"] = at(0.5);
    state.counters["p99_ms"] = at(0.99);
    state.counters["max_ms"] = intervals.back();
    state.counters["late"] = static_cast<double>(std::ranges::count_if(
        intervals, [periodMs](double interval) { return interval > 1.5 * periodMs; }));
}

BENCHMARK(BM_PacedFramesOnX11)
    ->ArgName("new")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(600)
    ->MeasureProcessCPUTime()
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

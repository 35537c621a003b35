// Benchmark of one presented frame on the CPU: texture upload plus letterbox scaling through SDL's
// software renderer (dummy video driver), for both depths and for an unscaled and a scaled output.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/letterbox.h"
#include "platform/sdl_presenter.h"

namespace {

void BM_DrawFrame(benchmark::State& state) {
    const auto bitsPerPixel = static_cast<std::uint32_t>(state.range(0));
    const auto outputWidth = static_cast<int>(state.range(1));
    const auto outputHeight = static_cast<int>(state.range(2));
    // Both variables are set before the video subsystem starts, so SDL picks the dummy driver and
    // the software renderer. The overwrite flag 1 replaces any values set in the shell.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_RENDER_DRIVER", "software", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        state.SkipWithError("no SDL video");
        return;
    }
    // The hidden window's size is the output the game frame is scaled and letterboxed into.
    SDL_Window* window =
        SDL_CreateWindow("bench", 0, 0, outputWidth, outputHeight, SDL_WINDOW_HIDDEN);
    // Create is only tried when the window exists. A missing window and a failed presenter both
    // lead to the skip below.
    std::unique_ptr<SdlPresenter> presenter = window ? SdlPresenter::Create(window) : nullptr;
    if (presenter == nullptr) {
        state.SkipWithError("no window or renderer");
    } else {
        // The rows are tightly packed: kGameWidth pixels at 4 bytes each for 32 bits, or 2 bytes
        // each for 16 bits.
        const std::uint32_t pitch = kGameWidth * bitsPerPixel / 8;
        std::vector<std::uint8_t> frame(std::size_t{pitch} * kGameHeight);
        for (std::size_t i = 0; i < frame.size(); ++i) {
            // i * 7 truncated to a byte gives a varied pattern, so no row is one flat colour.
            frame[i] = static_cast<std::uint8_t>(i * 7);
        }
        for (auto _ : state) {
            benchmark::DoNotOptimize(presenter->Draw(frame.data(), static_cast<std::int32_t>(pitch),
                                                     kGameWidth, kGameHeight, bitsPerPixel));
            // The present is inside the timed loop, so each iteration measures upload, scaling and
            // present together.
            SDL_RenderPresent(SDL_GetRenderer(window));
        }
        // One item per iteration, so the items-per-second figure reads as frames per second.
        state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
    }
    // Teardown runs in reverse order of creation, and the skipped case reaches it too. Only the
    // early return before any creation bypasses it.
    presenter.reset();
    if (window != nullptr) {
        SDL_DestroyWindow(window);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// This registers four runs: each depth at a 1024x768 and at a 1920x1080 output.
BENCHMARK(BM_DrawFrame)
    ->ArgNames({"bpp", "outW", "outH"})
    ->Args({32, 1024, 768})
    ->Args({16, 1024, 768})
    ->Args({32, 1920, 1080})
    ->Args({16, 1920, 1080})
    ->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();

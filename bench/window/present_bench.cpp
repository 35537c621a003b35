// Benchmark of one presented frame on the CPU: texture upload plus letterbox scaling through SDL's
// software renderer (dummy video driver), the comparison that leaves an unchanged frame on screen,
// and a whole shown frame on an X display with the presenter's own renderer beside OpenGL.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/letterbox.h"
#include "platform/sdl_presenter.h"
#include "platform/shown_frame.h"

namespace {

std::vector<std::uint8_t> BusyFrame(std::uint32_t bitsPerPixel) {
    std::vector<std::uint8_t> frame(std::size_t{kGameWidth} * kGameHeight * (bitsPerPixel / 8));
    for (std::size_t i = 0; i < frame.size(); ++i) {
        frame[i] = static_cast<std::uint8_t>(i * 7);
    }
    return frame;
}

// An SDL window with its presenter on the given video driver, for the life of one benchmark.
class PresenterWindow {
  public:
    PresenterWindow(const char* videoDriver, int width, int height) {
        setenv("SDL_VIDEODRIVER", videoDriver, 1);
        // A loaded X server refuses a connection now and then; a few attempts ride that out.
        for (int attempt = 0; attempt < 5 && !videoStarted_; ++attempt) {
            videoStarted_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        }
        if (!videoStarted_) {
            return;
        }
        window_ = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_SHOWN);
        if (window_ != nullptr) {
            presenter_ = SdlPresenter::Create(window_);
        }
    }
    ~PresenterWindow() {
        presenter_.reset();
        if (window_ != nullptr) {
            SDL_DestroyWindow(window_);
        }
        if (videoStarted_) {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
        }
    }
    PresenterWindow(const PresenterWindow&) = delete;
    PresenterWindow& operator=(const PresenterWindow&) = delete;

    SdlPresenter* Presenter() const { return presenter_.get(); }
    SDL_Renderer* Renderer() const { return SDL_GetRenderer(window_); }

  private:
    bool videoStarted_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<SdlPresenter> presenter_;
};

// Draws and shows the frame each time, as for frames that all differ (Draw never skips one).
void DrawAndShow(benchmark::State& state, const PresenterWindow& screen,
                 std::uint32_t bitsPerPixel) {
    const std::uint32_t pitch = kGameWidth * bitsPerPixel / 8;
    const std::vector<std::uint8_t> frame = BusyFrame(bitsPerPixel);
    for (auto _ : state) {
        benchmark::DoNotOptimize(screen.Presenter()->Draw(
            frame.data(), static_cast<std::int32_t>(pitch), kGameWidth, kGameHeight, bitsPerPixel));
        SDL_RenderPresent(screen.Renderer());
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

// What a frame that is the same as the one on screen costs before it is left there.
void BM_UnchangedFrame(benchmark::State& state) {
    const auto bitsPerPixel = static_cast<std::uint32_t>(state.range(0));
    const auto pitch = static_cast<std::int32_t>(kGameWidth * bitsPerPixel / 8);
    const std::vector<std::uint8_t> frame = BusyFrame(bitsPerPixel);
    ShownFrame shown;
    shown.Update(frame.data(), pitch, kGameWidth, kGameHeight, bitsPerPixel);
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            shown.Update(frame.data(), pitch, kGameWidth, kGameHeight, bitsPerPixel));
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                            static_cast<std::int64_t>(frame.size()));
}

BENCHMARK(BM_UnchangedFrame)->ArgName("bpp")->Arg(32)->Arg(16)->Unit(benchmark::kMicrosecond);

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

} // namespace

BENCHMARK_MAIN();

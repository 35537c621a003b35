// Whole shown frame (draw + present) of each game screen in a 1024 x 768 X window, at 32 and 16
// bits: the real shell's FrameTick into the game's presenter as it runs and with every frame
// drawn and shown whole, the same frames' blits by SDL's keyed blits into the window surface and
// by one SDL_RenderCopy each from textures, and a memcpy of the frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "bench/platform/host/sdl/frame_timing.h"
#include "bench/platform/host/sdl/presenter_window.h"
#include "bench/platform/host/sdl/screen_stage.h"
#include "bench/platform/host/sdl/shown_cycle.h"
#include "platform/host/presenter.h"
#include "platform/win32/ddraw_testing.h"

namespace {

constexpr int kWidth = 1024;
constexpr int kHeight = 768;

// Hands flipped frames on to the game's presenter and adds up the time spent there. Whole: every
// frame is copied into the presenter's texture and shown, changed or not.
class TimedPresenter final : public Presenter {
  public:
    TimedPresenter(SdlPresenter& presenter, SDL_Renderer* renderer, bool whole)
        : presenter_(presenter), renderer_(renderer), whole_(whole) {}

    void Present(const void* pixels, std::int32_t pitch, std::uint32_t width, std::uint32_t height,
                 std::uint32_t bitsPerPixel, const FrameDamage& damage) override {
        const auto start = std::chrono::steady_clock::now();
        if (whole_) {
            refused_ = !presenter_.Draw(pixels, pitch, width, height, bitsPerPixel) || refused_;
            SDL_RenderPresent(renderer_);
        } else {
            presenter_.Present(pixels, pitch, width, height, bitsPerPixel, damage);
        }
        spent_ += std::chrono::steady_clock::now() - start;
        const double frame = static_cast<double>(width) * height;
        double damaged = frame;
        if (!whole_ && !damage.whole) {
            damaged = 0;
            for (const RECT& rect : damage.rects) {
                damaged += static_cast<double>(rect.right - rect.left) * (rect.bottom - rect.top);
            }
        }
        damagedShare_ += frame > 0 ? damaged / frame : 0.0;
    }

    void Restart() {
        spent_ = {};
        damagedShare_ = 0;
    }
    // The damage rectangles' areas, each frame's as a share of the frame, added up (whole
    // frames count 1).
    double DamagedShare() const { return damagedShare_; }
    double Microseconds() const {
        return std::chrono::duration<double, std::micro>(spent_).count();
    }
    bool Refused() const { return refused_; }

  private:
    SdlPresenter& presenter_;
    SDL_Renderer* renderer_;
    bool whole_;
    bool refused_ = false;
    std::chrono::steady_clock::duration spent_{};
    double damagedShare_ = 0;
};

// The kit: the screen's frames through FrameTick, as the game runs them (whole off: blits
// recorded, unchanged frames neither drawn nor shown, changed ones shown by their damage), or
// with every blit drawn at once and every frame shown whole.
void KitFrame(benchmark::State& state, StagedScreen screen, std::uint32_t bits, bool whole) {
    if (NoDisplay(state)) {
        return;
    }
    unsetenv("SDL_RENDER_DRIVER");
    const PresenterWindow window("x11", kWidth, kHeight);
    if (window.Presenter() == nullptr) {
        state.SkipWithError("cannot open the window");
        return;
    }
    window.Presenter()->SetPaced(false);
    TimedPresenter presenter(*window.Presenter(), window.Renderer(), whole);
    ShellSession session({ArtSize::Realistic, bits});
    SetBlitRecording(!whole);
    ScreenStage stage(session, screen);
    if (!stage.Ready()) {
        state.SkipWithError("the screen was not reached");
        return;
    }
    SetPresenter(&presenter);
    TimeFrames(
        state, [&] { stage.Frame(); }, [&] { presenter.Restart(); });
    state.counters["present_us"] =
        benchmark::Counter(presenter.Microseconds(), benchmark::Counter::kAvgIterations);
    state.counters["damaged"] =
        benchmark::Counter(presenter.DamagedShare(), benchmark::Counter::kAvgIterations);
    state.counters["cycle"] = stage.CycleFrames();
    if (presenter.Refused()) {
        state.SkipWithError("the presenter refused a frame");
    }
}

// Peer 1: the cycle's blits by SDL's default keyed blits straight into the window surface, then
// its update.
void SurfaceFrame(benchmark::State& state, StagedScreen screen, std::uint32_t bits) {
    if (NoDisplay(state)) {
        return;
    }
    const ShownCycle& cycle = CaptureShownCycle(screen, bits);
    if (cycle.frames.empty()) {
        state.SkipWithError(cycle.failure);
        return;
    }
    const PresenterWindow window("x11", kWidth, kHeight, false);
    SDL_Surface* target =
        window.Window() != nullptr ? SDL_GetWindowSurface(window.Window()) : nullptr;
    if (target == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    const CycleSurfaces surfaces(cycle);
    if (!surfaces.ReplaysLastShown()) {
        state.SkipWithError("the blits drawn again do not give the picture the game showed");
        return;
    }
    std::size_t frame = 0;
    TimeFrames(state, [&] {
        surfaces.Draw(frame++, target);
        SDL_UpdateWindowSurface(window.Window());
    });
    state.SetLabel(SDL_GetPixelFormatName(target->format->format));
}

// Peer 2: one SDL_RenderCopy per blit of the cycle from textures, on the renderer the game's
// presenter picks for this window, then SDL_RenderPresent.
void RenderFrame(benchmark::State& state, StagedScreen screen, std::uint32_t bits) {
    if (NoDisplay(state)) {
        return;
    }
    const ShownCycle& cycle = CaptureShownCycle(screen, bits);
    if (cycle.frames.empty()) {
        state.SkipWithError(cycle.failure);
        return;
    }
    unsetenv("SDL_RENDER_DRIVER");
    const PresenterWindow window("x11", kWidth, kHeight);
    if (window.Presenter() == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Renderer* renderer = window.Renderer();
    const CycleTextures textures(cycle, renderer);
    if (!textures.Valid()) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    std::size_t frame = 0;
    TimeFrames(state, [&] {
        textures.Draw(frame++);
        SDL_RenderPresent(renderer);
    });
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name);
}

void MemcpyFrame(benchmark::State& state, std::uint32_t bits) {
    TimeFrameCopy(state, kWidth, kHeight, static_cast<int>(bits));
}

std::string Name(const char* contender, StagedScreen screen, std::uint32_t bits) {
    return std::string(contender) + "/" + StagedScreenName(screen) + "/" + std::to_string(bits);
}

template <typename... Args>
void Register(const std::string& name, void (*function)(benchmark::State&, Args...), Args... args) {
    benchmark::RegisterBenchmark(name.c_str(), function, args...)->Apply(ShownFrameSettings);
}

// Median wall times and ratios of every screen's frame against the others.
void PrintTable(const WallTableReporter& medians) {
    std::printf("\nMedian wall time per shown frame in microseconds. kit: FrameTick as the game "
                "runs, kpres its present alone, dmg the share of the frame in its damage "
                "rectangles; whole: every frame drawn and shown whole, wpres its present alone; "
                "surf: SDL's keyed blits into the window surface; rend: SDL_RenderCopy per blit; "
                "copy: memcpy of the frame\n");
    std::printf("%-8s %3s %7s %6s %4s %6s %6s %6s %6s %5s %8s %8s %10s %10s %9s\n", "screen", "bpp",
                "kit", "kpres", "dmg", "whole", "wpres", "surf", "rend", "copy", "kit/surf",
                "kit/rend", "whole/surf", "whole/rend", "wpres/copy");
    const auto ratio = WallTableReporter::Ratio;
    for (const std::uint32_t bits : {32u, 16u}) {
        const double copy = medians.Median("Memcpy/" + std::to_string(bits));
        for (const StagedScreen screen : kStagedScreens) {
            const std::string kitName = Name("Kit", screen, bits);
            const std::string wholeName = Name("KitWhole", screen, bits);
            const double kit = medians.Median(kitName);
            const double kitPresent = medians.MedianCounter(kitName, "present_us");
            const double damaged = medians.MedianCounter(kitName, "damaged");
            const double whole = medians.Median(wholeName);
            const double wholePresent = medians.MedianCounter(wholeName, "present_us");
            const double surface = medians.Median(Name("Surface", screen, bits));
            const double render = medians.Median(Name("Render", screen, bits));
            std::printf("%-8s %3u %7.1f %6.0f %3.0f%% %6.0f %6.0f %6.0f %6.0f %5.0f %8.3f %8.3f "
                        "%10.2f %10.2f %9.2f\n",
                        StagedScreenName(screen), bits, kit, kitPresent, 100 * damaged, whole,
                        wholePresent, surface, render, copy, ratio(kit, surface),
                        ratio(kit, render), ratio(whole, surface), ratio(whole, render),
                        ratio(wholePresent, copy));
        }
    }
}

} // namespace

int main(int argc, char** argv) {
    for (const std::uint32_t bits : {32u, 16u}) {
        for (const StagedScreen screen : kStagedScreens) {
            Register(Name("Kit", screen, bits), KitFrame, screen, bits, false);
            Register(Name("KitWhole", screen, bits), KitFrame, screen, bits, true);
            Register(Name("Surface", screen, bits), SurfaceFrame, screen, bits);
            Register(Name("Render", screen, bits), RenderFrame, screen, bits);
        }
        Register("Memcpy/" + std::to_string(bits), MemcpyFrame, bits);
    }
    return RunShownFrames(argc, argv, 0.1, PrintTable);
}

// Whole shown frame (draw + present) of a busy in-game frame in a 1024 x 768 X window, at 32 and
// 16 bits: the kit drawing into the game's presenter, SDL's keyed blits into the window surface,
// one SDL_RenderCopy per sprite from textures on the presenter's renderer, and a memcpy of the
// frame.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "bench/kit/busy_scene.h"
#include "bench/platform/host/sdl/frame_timing.h"
#include "bench/platform/host/sdl/presenter_window.h"

namespace {

using namespace busy_scene;

// The kit's back buffer: its pixels and pitch while locked.
class LockedBackBuffer {
  public:
    explicit LockedBackBuffer(KitScene& scene) : surface_(scene.display.GetSurface()) {
        desc_.dwSize = DDSURFACEDESC2_SIZE;
        locked_ = surface_->Lock(nullptr, &desc_, DDLOCK_WAIT, nullptr) == DD_OK;
    }
    ~LockedBackBuffer() {
        if (locked_) {
            surface_->Unlock(nullptr);
        }
    }
    LockedBackBuffer(const LockedBackBuffer&) = delete;
    LockedBackBuffer& operator=(const LockedBackBuffer&) = delete;

    const void* Pixels() const { return locked_ ? desc_.lpSurface : nullptr; }
    std::int32_t Pitch() const { return desc_.lPitch; }
    std::size_t Bytes() const { return static_cast<std::size_t>(desc_.lPitch) * desc_.dwHeight; }

  private:
    IDirectDrawSurface7* surface_;
    DDSURFACEDESC2 desc_{};
    bool locked_ = false;
};

// Hands a frame to the presenter and shows it, without the presenter's pacing.
bool Show(const PresenterWindow& screen, const void* pixels, std::int32_t pitch, DWORD bpp) {
    const bool drawn = pixels != nullptr &&
                       screen.Presenter()->Draw(pixels, pitch, kScreenWidth, kScreenHeight, bpp);
    SDL_RenderPresent(screen.Renderer());
    return drawn;
}

// The kit draws the frame (sprites moved by a pixel each frame, so that every frame is new)
// and the presenter shows it (draw:1); or the present alone of two such frames drawn
// beforehand, taking turns (draw:0).
void BM_KitFrame(benchmark::State& state) {
    if (NoDisplay(state)) {
        return;
    }
    const auto bpp = static_cast<DWORD>(state.range(0));
    const bool draw = state.range(1) != 0;
    unsetenv("SDL_RENDER_DRIVER");
    const PresenterWindow screen("x11", kScreenWidth, kScreenHeight);
    std::unique_ptr<KitScene> scene = MakeKitScene(bpp);
    if (screen.Presenter() == nullptr || !scene) {
        state.SkipWithError("cannot open the window or the kit's display");
        return;
    }
    std::vector<std::uint8_t> drawn[2];
    std::int32_t pitch = 0;
    for (std::vector<std::uint8_t>& frame : drawn) {
        scene->shift ^= 1;
        DrawKit(*scene);
        const LockedBackBuffer back(*scene);
        const auto* pixels = static_cast<const std::uint8_t*>(back.Pixels());
        if (pixels != nullptr) {
            frame.assign(pixels, pixels + back.Bytes());
        }
        pitch = back.Pitch();
    }
    bool refused = false;
    std::size_t turn = 0;
    TimeFrames(state, [&] {
        if (draw) {
            scene->shift ^= 1;
            DrawKit(*scene);
            const LockedBackBuffer back(*scene);
            refused = !Show(screen, back.Pixels(), back.Pitch(), bpp) || refused;
        } else {
            turn ^= 1;
            refused = !Show(screen, drawn[turn].data(), pitch, bpp) || refused;
        }
    });
    if (refused) {
        state.SkipWithError("the presenter refused a frame");
    }
}

// Peer 1: SDL's default keyed blits straight into the window surface, then its update.
void BM_SdlSurfaceFrame(benchmark::State& state) {
    if (NoDisplay(state)) {
        return;
    }
    const auto bpp = static_cast<DWORD>(state.range(0));
    const PresenterWindow screen("x11", kScreenWidth, kScreenHeight, false);
    SDL_Surface* target =
        screen.Window() != nullptr ? SDL_GetWindowSurface(screen.Window()) : nullptr;
    if (target == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    std::unique_ptr<SdlScene> scene = MakeSdlScene(bpp, SdlSetup::Default);
    TimeFrames(state, [&] {
        scene->shift ^= 1;
        DrawSdlInto(*scene, target);
        SDL_UpdateWindowSurface(screen.Window());
    });
    state.SetLabel(SDL_GetPixelFormatName(target->format->format));
}

// Peer 2: one SDL_RenderCopy per picture from textures of the keyed art, on the renderer the
// game's presenter picks for this window, then SDL_RenderPresent.
void BM_SdlRenderFrame(benchmark::State& state) {
    if (NoDisplay(state)) {
        return;
    }
    const auto bpp = static_cast<DWORD>(state.range(0));
    unsetenv("SDL_RENDER_DRIVER");
    const PresenterWindow screen("x11", kScreenWidth, kScreenHeight);
    if (screen.Presenter() == nullptr) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    SDL_Renderer* renderer = screen.Renderer();
    std::unique_ptr<SdlScene> scene = MakeSdlScene(bpp, SdlSetup::Default);
    const SdlTexture background(SDL_CreateTextureFromSurface(renderer, scene->background.get()));
    const SdlTexture sheet(SDL_CreateTextureFromSurface(renderer, scene->sheet.get()));
    const SdlTexture font(SDL_CreateTextureFromSurface(renderer, scene->font.get()));
    if (!background || !sheet || !font) {
        state.SkipWithError(SDL_GetError());
        return;
    }
    int shift = 0;
    TimeFrames(state, [&] {
        shift ^= 1;
        SDL_RenderCopy(renderer, background.get(), nullptr, nullptr);
        for (const Blit& blit : Layout().sprites) {
            const SDL_Rect at{blit.x + shift, blit.y, blit.source.w, blit.source.h};
            SDL_RenderCopy(renderer, sheet.get(), &blit.source, &at);
        }
        for (const Blit& blit : Layout().glyphs) {
            const SDL_Rect at{blit.x + shift, blit.y, blit.source.w, blit.source.h};
            SDL_RenderCopy(renderer, font.get(), &blit.source, &at);
        }
        SDL_RenderPresent(renderer);
    });
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer, &info);
    state.SetLabel(info.name);
}

// The bound: a memcpy of the whole frame's bytes.
void BM_MemcpyFrame(benchmark::State& state) {
    TimeFrameCopy(state, kScreenWidth, kScreenHeight, static_cast<int>(state.range(0)));
}

BENCHMARK(BM_KitFrame)
    ->ArgNames({"bpp", "draw"})
    ->Args({32, 1})
    ->Args({16, 1})
    ->Args({32, 0})
    ->Args({16, 0})
    ->Apply(ShownFrameSettings);
BENCHMARK(BM_SdlSurfaceFrame)->ArgName("bpp")->Arg(32)->Arg(16)->Apply(ShownFrameSettings);
BENCHMARK(BM_SdlRenderFrame)->ArgName("bpp")->Arg(32)->Arg(16)->Apply(ShownFrameSettings);
BENCHMARK(BM_MemcpyFrame)->ArgName("bpp")->Arg(32)->Arg(16)->Apply(ShownFrameSettings);

// Median wall times and ratios of the kit's frame against the others.
void PrintTable(const WallTableReporter& medians) {
    std::printf("\nMedian wall time per shown frame in microseconds (ratios: kit / other)\n");
    std::printf("%-5s %8s %8s %9s %9s %7s %10s %10s %9s %13s\n", "bpp", "kit", "present", "surface",
                "render", "memcpy", "kit/surf", "kit/rend", "kit/copy", "present/copy");
    for (const char* bpp : {"32", "16"}) {
        const std::string arg = std::string("bpp:") + bpp;
        const double kit = medians.Median("BM_KitFrame/" + arg + "/draw:1");
        const double present = medians.Median("BM_KitFrame/" + arg + "/draw:0");
        const double surface = medians.Median("BM_SdlSurfaceFrame/" + arg);
        const double render = medians.Median("BM_SdlRenderFrame/" + arg);
        const double copy = medians.Median("BM_MemcpyFrame/" + arg);
        std::printf("%-5s %8.0f %8.0f %9.0f %9.0f %7.0f %10.2f %10.2f %9.2f %13.2f\n", bpp, kit,
                    present, surface, render, copy, WallTableReporter::Ratio(kit, surface),
                    WallTableReporter::Ratio(kit, render), WallTableReporter::Ratio(kit, copy),
                    WallTableReporter::Ratio(present, copy));
    }
}

} // namespace

int main(int argc, char** argv) {
    return RunShownFrames(argc, argv, 0.3, PrintTable);
}

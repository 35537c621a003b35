// Load time of the game's largest picture (a 1024 x 768 background) through XSurface::LoadBitmap,
// and of the decode alone through LoadImageA, at 32 and 16 bits.
#include "kit/display.h"
#include "kit/surface.h"
#include "platform/win32/gdi.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr const char* kPicture = "gfx\\gameback.bmp";

void LoadBitmap(benchmark::State& state) {
    const auto bpp = static_cast<DWORD>(state.range(0));
    XDisplay display;
    if (display.Create(1024, 768, bpp, nullptr, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE, 0) != DD_OK) {
        state.SkipWithError("cannot open the display");
        return;
    }
    for (auto _ : state) {
        XSurface picture;
        if (picture.LoadBitmap(&display, kPicture, nullptr, DDSCAPS_OFFSCREENPLAIN) != DD_OK) {
            state.SkipWithError("cannot load the picture");
            return;
        }
        picture.Release();
    }
    display.Release();
}
BENCHMARK(LoadBitmap)->Arg(32)->Arg(16)->Unit(benchmark::kMillisecond);

void DecodeOnly(benchmark::State& state) {
    for (auto _ : state) {
        const HANDLE bitmap = LoadImageA(nullptr, kPicture, IMAGE_BITMAP, 0, 0,
                                         LR_LOADFROMFILE | LR_CREATEDIBSECTION);
        if (bitmap == nullptr) {
            state.SkipWithError("cannot decode the picture");
            return;
        }
        DeleteObject(static_cast<HGDIOBJ>(bitmap));
    }
}
BENCHMARK(DecodeOnly)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    std::error_code error;
    std::filesystem::current_path(PLONKA_RUN_DIR, error);
    if (error) {
        std::fprintf(stderr, "cannot enter the run folder %s\n", PLONKA_RUN_DIR);
        return 1;
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}

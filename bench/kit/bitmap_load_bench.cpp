// Load time of the game's largest picture (a 1024 x 768 background) through XSurface::LoadBitmap,
// and of the decode alone through LoadImageA, at 32 and 16 bits; and the decode of every picture
// of the game from memory.
#include "kit/display.h"
#include "kit/surface.h"
#include "platform/host/picture_decoder.h"
#include "platform/win32/gdi.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// A relative path with a Windows separator; it resolves against the working folder that main
// enters before any benchmark runs.
constexpr const char* kPicture = "gfx\\gameback.bmp";

void LoadBitmap(benchmark::State& state) {
    // The depth is the Arg registered below, 32 or 16; the display is opened once outside the
    // timed loop, so an iteration times only loading one off-screen surface and releasing it.
    const auto bpp = static_cast<DWORD>(state.range(0));
    XDisplay display;
    if (display.Create(1024, 768, bpp, nullptr, DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE, 0) != DD_OK) {
        state.SkipWithError("cannot open the display");
        return;
    }
    for (auto _ : state) {
        XSurface picture;
        // A fresh surface each iteration, released at its end, so every load starts from an empty
        // surface instead of reusing one.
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
        // Decodes the file into a DIB section with no display involved, so this times the decode
        // apart from the copy into a surface; deleting the handle each iteration keeps GDI objects
        // from piling up.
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

// Every .bmp of gfx/ and logo/, read once; each iteration decodes them all.
void DecodeAllPictures(benchmark::State& state) {
    // The files are read into memory before the timed loop, so iterations time decoding only, not
    // disk reads; directory_iterator throws if either folder is missing.
    std::vector<std::vector<std::uint8_t>> files;
    for (const char* folder : {"gfx", "logo"}) {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (entry.path().extension() == ".bmp") {
                std::ifstream in(entry.path(), std::ios::binary);
                files.emplace_back(std::istreambuf_iterator<char>(in),
                                   std::istreambuf_iterator<char>());
            }
        }
    }
    // Summed over every iteration, so SetBytesProcessed reports a rate: for example, 3 files of
    // 100 KB decoded over 10 iterations count 3 MB over the measured time.
    std::int64_t bytes = 0;
    for (auto _ : state) {
        for (const std::vector<std::uint8_t>& file : files) {
            if (!DecodeBmpPicture(file, kMaxBitmapSide)) {
                state.SkipWithError("cannot decode a picture");
                return;
            }
            bytes += static_cast<std::int64_t>(file.size());
        }
    }
    state.SetBytesProcessed(bytes);
    state.counters["pictures"] = static_cast<double>(files.size());
}
BENCHMARK(DecodeAllPictures)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    std::error_code error;
    // The error_code overload reports a missing run folder as exit code 1 instead of throwing,
    // before the benchmark library sees the arguments.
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

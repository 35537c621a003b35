// Frame benchmark: a 1024 x 768 background, 150 keyed 60 x 60 sprite frames and 40 keyed glyphs,
// drawn by XSurface::Blit, by SDL_BlitSurface (default and best set-up) and as plain row copies.
#include "bench/kit/busy_scene.h"
#include "bench/kit/median_table.h"
#include "platform/pixels/pixel_format.h"

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace busy_scene;

// The lower bound: every row the scene writes, copied whole with memcpy.
struct CopyScene {
    // One memcpy of the frame. The pointers stay valid because every buffer is sized before
    // AddRows runs and is never resized afterwards.
    struct Row {
        const std::uint8_t* from;
        std::uint8_t* to;
        std::size_t bytes;
    };
    std::vector<std::uint8_t> screen;
    std::vector<std::uint8_t> background;
    std::vector<std::uint8_t> sheet;
    std::vector<std::uint8_t> font;
    std::vector<Row> rows;
    // The sum of all row lengths; main reports it as the bytes per frame for every contender at
    // that depth.
    std::size_t bytesWritten = 0;
};

void AddRows(CopyScene& scene, const std::vector<std::uint8_t>& source, int sourceWidth,
             const Blit& blit, DWORD bpp) {
    const int bytes = static_cast<int>(bpp / 8);
    // Clips the blit to the screen: a 60-wide blit at x = -30 gives left 0 and right 30, so sx
    // below skips the frame's first 30 columns and only its right half is copied.
    const int left = std::max(blit.x, 0);
    const int top = std::max(blit.y, 0);
    const int right = std::min(blit.x + blit.source.w, kScreenWidth);
    const int bottom = std::min(blit.y + blit.source.h, kScreenHeight);
    for (int y = top; y < bottom; ++y) {
        const int sx = blit.source.x + left - blit.x;
        const int sy = blit.source.y + y - blit.y;
        const auto length = static_cast<std::size_t>((right - left) * bytes);
        // The source offset is (sy * sourceWidth + sx) pixels, scaled by the bytes per pixel, in a
        // buffer that holds the picture with no row padding.
        scene.rows.push_back({source.data() + (sy * sourceWidth + sx) * bytes,
                              scene.screen.data() + (y * kScreenWidth + left) * bytes, length});
        scene.bytesWritten += length;
    }
}

std::unique_ptr<CopyScene> MakeCopyScene(DWORD bpp) {
    const Art& art = Pictures();
    auto scene = std::make_unique<CopyScene>();
    const auto bytes = static_cast<std::size_t>(bpp / 8);
    scene->screen.resize(static_cast<std::size_t>(kScreenWidth) * kScreenHeight * bytes);
    // The fill bytes only give the buffers content; copies ignore keys, so only the sizes count.
    scene->background.resize(scene->screen.size(), 0x11);
    scene->sheet.resize(art.sheet.size() * bytes, 0x22);
    scene->font.resize(art.font.size() * bytes, 0x33);
    // The background is added as a full-screen blit at the origin: 768 rows of 4096 bytes at 32
    // bits.
    AddRows(*scene, scene->background, kScreenWidth, {{0, 0, kScreenWidth, kScreenHeight}, 0, 0},
            bpp);
    for (const Blit& blit : Layout().sprites) {
        AddRows(*scene, scene->sheet, art.sheetWidth, blit, bpp);
    }
    for (const Blit& blit : Layout().glyphs) {
        AddRows(*scene, scene->font, art.fontWidth, blit, bpp);
    }
    return scene;
}

void DrawCopy(CopyScene& scene) {
    // Whole rows are copied with no key test, so this is the cost of writing the same bytes with
    // no keying at all.
    for (const CopyScene::Row& row : scene.rows) {
        std::memcpy(row.to, row.from, row.bytes);
    }
}

// Console output as usual, plus a table of median CPU times and ratios at the end.
class RatioReporter : public busy_scene::MedianReporter {
  public:
    // Medians are taken from CPU time.
    RatioReporter() : MedianReporter(Clock::Cpu) {}

    void Finalize() override {
        // The base summary prints first, so the table comes after all the usual output.
        ConsoleReporter::Finalize();
        std::printf(
            "\nMedian CPU time per frame in microseconds (ratios: kit time / other time)\n");
        std::printf("%-6s %8s %12s %9s %11s %8s %12s %9s %11s %9s\n", "depth", "kit", "sdl_default",
                    "sdl_best", "sdl_frames", "memcpy", "kit/default", "kit/best", "kit/frames",
                    "kit/copy");
        for (const char* depth : {"32", "16"}) {
            const std::string suffix = std::string("/") + depth;
            // The names match those main registers; a contender that did not run shows 0, and so
            // do its ratios.
            const double kit = Median("Scene/kit" + suffix);
            const double plain = Median("Scene/sdl_default" + suffix);
            const double best = Median("Scene/sdl_best" + suffix);
            const double frames = Median("Scene/sdl_frames" + suffix);
            const double copy = Median("Scene/memcpy" + suffix);
            // Ratios are kit time over other time, so a value above 1 means the kit was slower
            // than that contender.
            std::printf("%-6s %8.1f %12.1f %9.1f %11.1f %8.1f %12.2f %9.2f %11.2f %9.2f\n", depth,
                        kit, plain, best, frames, copy, Ratio(kit, plain), Ratio(kit, best),
                        Ratio(kit, frames), Ratio(kit, copy));
        }
    }
};

template <typename Scene, typename Draw>
void Register(const std::string& name, std::shared_ptr<Scene> scene, Draw draw,
              std::size_t bytesPerFrame) {
    // The lambda holds its own copy of the shared_ptr, so each scene lives as long as its
    // registered benchmark, after main's loop variables are gone.
    benchmark::RegisterBenchmark(name.c_str(), [scene, draw,
                                                bytesPerFrame](benchmark::State& state) {
        for (auto _ : state) {
            draw(*scene);
            // Keeps the compiler from dropping the frame's writes as unused.
            benchmark::ClobberMemory();
        }
        // Iterations times the frame's byte count, so every contender at a depth reports its rate
        // over the same bytes.
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                                static_cast<std::int64_t>(bytesPerFrame));
    })->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char** argv) {
    // Prints the key shares of the art before anything is timed.
    std::printf("sheet %.0f %% key pixels, font strip %.0f %% key pixels\n",
                100 * KeyShare(Pictures().sheet), 100 * KeyShare(Pictures().font));
    for (const DWORD bpp : {DWORD{32}, DWORD{16}}) {
        const std::string depth = "/" + std::to_string(bpp);
        // The copy scene is built first because its bytesWritten is the byte count used for all
        // five contenders at that depth.
        std::shared_ptr<CopyScene> copy = MakeCopyScene(bpp);
        const std::size_t bytes = copy->bytesWritten;
        std::shared_ptr<KitScene> kit = MakeKitScene(bpp);
        // If the kit's display cannot be opened, the program exits with 1 before any benchmark
        // runs.
        if (!kit) {
            std::fprintf(stderr, "cannot open the display at %u bits\n", bpp);
            return 1;
        }
        Register("Scene/kit" + depth, kit, DrawKit, bytes);
        Register("Scene/sdl_default" + depth,
                 std::shared_ptr<SdlScene>(MakeSdlScene(bpp, SdlSetup::Default)), DrawSdl, bytes);
        Register("Scene/sdl_best" + depth,
                 std::shared_ptr<SdlScene>(MakeSdlScene(bpp, SdlSetup::Best)), DrawSdl, bytes);
        Register("Scene/sdl_frames" + depth,
                 std::shared_ptr<SdlScene>(MakeSdlScene(bpp, SdlSetup::Frames)), DrawSdl, bytes);
        Register("Scene/memcpy" + depth, copy, DrawCopy, bytes);
    }
    // Repetitions in random interleaved order, so every contender sees the same machine load.
    RatioReporter reporter;
    // 15 repetitions of at least 0.05 s each, run in random interleaved order.
    return busy_scene::RunInterleaved(argc, argv, 15, 0.05, reporter);
}

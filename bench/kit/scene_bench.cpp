// Frame benchmark: a 1024 x 768 background, 150 keyed 60 x 60 sprite frames and 40 keyed glyphs,
// drawn by XSurface::Blit, by SDL_BlitSurface (default and best set-up) and as plain row copies.
#include "kit/display.h"
#include "kit/surface.h"
#include "platform/pixel_format.h"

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

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kFrame = 60;
constexpr int kSheetColumns = 10;
constexpr int kSheetRows = 10;
constexpr int kGlyphWidth = 24;
constexpr int kGlyphHeight = 32;
constexpr int kGlyphCount = 64;
constexpr int kSprites = 150;
constexpr int kGlyphs = 40;
constexpr std::uint32_t kKeyRgb = 0xFF00FF;

// Sprite frames: a disc inside a transparent border, with a few holes; about 37 % key pixels.
bool SpriteOpaque(int x, int y, int frame) {
    const int dx = x - kFrame / 2;
    const int dy = y - kFrame / 2;
    const int radius = 28 + frame % 2;
    if (dx * dx + dy * dy >= radius * radius) {
        return false;
    }
    return (x / 6 + y / 6 + frame) % 12 != 0;
}

// Glyphs: an H with a top bar, shifted per glyph; about 60 % key pixels.
bool GlyphOpaque(int x, int y, int glyph) {
    const int bar = 12 + glyph % 6;
    const bool stem = (x >= 3 && x < 8) || (x >= 16 && x < 21);
    const bool rows = y >= 4 && y < 28;
    const bool cross = y >= bar && y < bar + 4 && x >= 3 && x < 21;
    const bool top = y >= 4 && y < 8 && x >= 3 && x < 21;
    return (stem && rows) || cross || top;
}

std::uint32_t SpriteColor(int x, int y, int frame) {
    return static_cast<std::uint32_t>(0x203040 + frame * 0x010203 + x * 0x020000 + y * 0x000201);
}

struct Blit {
    SDL_Rect source;
    int x;
    int y;
};

// Where every picture of the frame goes; the same for each contender.
struct SceneLayout {
    std::vector<Blit> sprites;
    std::vector<Blit> glyphs;

    SceneLayout() {
        for (int i = 0; i < kSprites; ++i) {
            const int frame = (i * 7) % (kSheetColumns * kSheetRows);
            sprites.push_back({{(frame % kSheetColumns) * kFrame, (frame / kSheetColumns) * kFrame,
                                kFrame, kFrame},
                               (i * 137) % (kScreenWidth + kFrame) - kFrame / 2,
                               (i * 251) % (kScreenHeight + kFrame) - kFrame / 2});
        }
        for (int i = 0; i < kGlyphs; ++i) {
            const int glyph = (i * 11) % kGlyphCount;
            glyphs.push_back({{glyph * kGlyphWidth, 0, kGlyphWidth, kGlyphHeight},
                              100 + (i % 20) * kGlyphWidth,
                              680 + (i / 20) * (kGlyphHeight + 4)});
        }
    }
};

const SceneLayout& Layout() {
    static const SceneLayout layout;
    return layout;
}

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SdlSurface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// The three pictures as plain 0x00RRGGBB colours.
struct Art {
    std::vector<std::uint32_t> background;
    std::vector<std::uint32_t> sheet;
    std::vector<std::uint32_t> font;
    int sheetWidth = kSheetColumns * kFrame;
    int sheetHeight = kSheetRows * kFrame;
    int fontWidth = kGlyphCount * kGlyphWidth;

    Art() {
        background.resize(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
        for (int y = 0; y < kScreenHeight; ++y) {
            for (int x = 0; x < kScreenWidth; ++x) {
                background[static_cast<std::size_t>(y * kScreenWidth + x)] =
                    static_cast<std::uint32_t>((x & 0xFF) << 8 | (y & 0xFF));
            }
        }
        sheet.resize(static_cast<std::size_t>(sheetWidth) * sheetHeight);
        for (int y = 0; y < sheetHeight; ++y) {
            for (int x = 0; x < sheetWidth; ++x) {
                const int frame = (y / kFrame) * kSheetColumns + x / kFrame;
                sheet[static_cast<std::size_t>(y * sheetWidth + x)] =
                    SpriteOpaque(x % kFrame, y % kFrame, frame)
                        ? SpriteColor(x % kFrame, y % kFrame, frame)
                        : kKeyRgb;
            }
        }
        font.resize(static_cast<std::size_t>(fontWidth) * kGlyphHeight);
        for (int y = 0; y < kGlyphHeight; ++y) {
            for (int x = 0; x < fontWidth; ++x) {
                font[static_cast<std::size_t>(y * fontWidth + x)] =
                    GlyphOpaque(x % kGlyphWidth, y, x / kGlyphWidth) ? 0xFFE0A0u : kKeyRgb;
            }
        }
    }
};

const Art& Pictures() {
    static const Art art;
    return art;
}

double KeyShare(const std::vector<std::uint32_t>& pixels) {
    return static_cast<double>(std::count(pixels.begin(), pixels.end(), kKeyRgb)) /
           static_cast<double>(pixels.size());
}

SdlSurface MakeSdl(const std::vector<std::uint32_t>& rgb, int width, int height,
                   std::uint32_t format) {
    SdlSurface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 0, format));
    const DWORD bpp = SDL_BITSPERPIXEL(format) == 16 ? 16 : 32;
    for (int y = 0; y < height; ++y) {
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            WritePixel(row, static_cast<std::uint32_t>(x), bpp,
                       PixelFromRgb(rgb[static_cast<std::size_t>(y * width + x)], bpp));
        }
    }
    return surface;
}

// One contender set-up per depth.
struct KitScene {
    XDisplay display;
    XSurface background;
    XSurface sheet;
    XSurface font;
};

void FillKit(XSurface& surface, const std::vector<std::uint32_t>& rgb, DWORD bpp) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = DDSURFACEDESC2_SIZE;
    surface.GetSurface()->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
    for (std::uint32_t y = 0; y < desc.dwHeight; ++y) {
        auto* row = static_cast<std::uint8_t*>(desc.lpSurface) + y * desc.lPitch;
        for (std::uint32_t x = 0; x < desc.dwWidth; ++x) {
            WritePixel(row, x, bpp, PixelFromRgb(rgb[y * desc.dwWidth + x], bpp));
        }
    }
    surface.GetSurface()->Unlock(nullptr);
}

std::unique_ptr<KitScene> MakeKitScene(DWORD bpp) {
    auto scene = std::make_unique<KitScene>();
    const Art& art = Pictures();
    if (scene->display.Create(kScreenWidth, kScreenHeight, bpp, nullptr,
                              DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE, 0) != DD_OK) {
        return nullptr;
    }
    const DWORD key = PackColor(255, 0, 255);
    const DDCOLORKEY range{key, key};
    scene->background.Create(&scene->display, kScreenWidth, kScreenHeight, nullptr,
                             DDSCAPS_OFFSCREENPLAIN);
    scene->sheet.Create(&scene->display, static_cast<DWORD>(art.sheetWidth),
                        static_cast<DWORD>(art.sheetHeight), &range, DDSCAPS_OFFSCREENPLAIN);
    scene->font.Create(&scene->display, static_cast<DWORD>(art.fontWidth), kGlyphHeight, &range,
                       DDSCAPS_OFFSCREENPLAIN);
    FillKit(scene->background, art.background, bpp);
    FillKit(scene->sheet, art.sheet, bpp);
    FillKit(scene->font, art.font, bpp);
    return scene;
}

void DrawKit(KitScene& scene) {
    constexpr DWORD keyed = DDBLT_WAIT | DDBLT_KEYSRC;
    scene.background.Blit(&scene.display, 0, 0, nullptr, DDBLT_WAIT);
    for (const Blit& blit : Layout().sprites) {
        const RECT frame{blit.source.x, blit.source.y, blit.source.x + blit.source.w,
                         blit.source.y + blit.source.h};
        scene.sheet.Blit(&scene.display, blit.x, blit.y, &frame, keyed);
    }
    for (const Blit& blit : Layout().glyphs) {
        const RECT glyph{blit.source.x, blit.source.y, blit.source.x + blit.source.w,
                         blit.source.y + blit.source.h};
        scene.font.Blit(&scene.display, blit.x, blit.y, &glyph, keyed);
    }
}

// SDL set-ups: Default keys the sheet and strip; Best makes the sheet RLE and every glyph its
// own RLE surface; Frames also gives every sprite frame its own RLE surface.
enum class SdlSetup { Default, Best, Frames };

struct SdlScene {
    SdlSurface screen;
    SdlSurface background;
    SdlSurface sheet;
    SdlSurface font;
    std::vector<SdlSurface> glyphs;
    std::vector<SdlSurface> frames;
};

// Cuts width x height pieces out of a keyed strip into separate RLE surfaces.
std::vector<SdlSurface> CutRle(SDL_Surface* strip, int width, int height, int count, int columns,
                               std::uint32_t key) {
    std::vector<SdlSurface> pieces;
    SDL_SetColorKey(strip, SDL_FALSE, 0);
    for (int i = 0; i < count; ++i) {
        SdlSurface piece(
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 0, strip->format->format));
        SDL_Rect from{(i % columns) * width, (i / columns) * height, width, height};
        SDL_BlitSurface(strip, &from, piece.get(), nullptr);
        SDL_SetColorKey(piece.get(), SDL_TRUE, key);
        SDL_SetSurfaceRLE(piece.get(), 1);
        pieces.push_back(std::move(piece));
    }
    SDL_SetColorKey(strip, SDL_TRUE, key);
    return pieces;
}

std::unique_ptr<SdlScene> MakeSdlScene(DWORD bpp, SdlSetup setup) {
    const std::uint32_t format = bpp == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_XRGB8888;
    const Art& art = Pictures();
    auto scene = std::make_unique<SdlScene>();
    scene->screen.reset(SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 0, format));
    scene->background = MakeSdl(art.background, kScreenWidth, kScreenHeight, format);
    scene->sheet = MakeSdl(art.sheet, art.sheetWidth, art.sheetHeight, format);
    scene->font = MakeSdl(art.font, art.fontWidth, kGlyphHeight, format);
    const std::uint32_t key = SDL_MapRGB(scene->sheet->format, 255, 0, 255);
    SDL_SetColorKey(scene->sheet.get(), SDL_TRUE, key);
    SDL_SetColorKey(scene->font.get(), SDL_TRUE, key);
    if (setup != SdlSetup::Default) {
        scene->glyphs =
            CutRle(scene->font.get(), kGlyphWidth, kGlyphHeight, kGlyphCount, kGlyphCount, key);
    }
    if (setup == SdlSetup::Best) {
        SDL_SetSurfaceRLE(scene->sheet.get(), 1);
    }
    if (setup == SdlSetup::Frames) {
        scene->frames = CutRle(scene->sheet.get(), kFrame, kFrame, kSheetColumns * kSheetRows,
                               kSheetColumns, key);
    }
    return scene;
}

void DrawSdl(SdlScene& scene) {
    SDL_BlitSurface(scene.background.get(), nullptr, scene.screen.get(), nullptr);
    for (const Blit& blit : Layout().sprites) {
        SDL_Rect at{blit.x, blit.y, 0, 0};
        if (!scene.frames.empty()) {
            const int frame = (blit.source.y / kFrame) * kSheetColumns + blit.source.x / kFrame;
            SDL_BlitSurface(scene.frames[static_cast<std::size_t>(frame)].get(), nullptr,
                            scene.screen.get(), &at);
        } else {
            SDL_Rect source = blit.source;
            SDL_BlitSurface(scene.sheet.get(), &source, scene.screen.get(), &at);
        }
    }
    for (const Blit& blit : Layout().glyphs) {
        SDL_Rect at{blit.x, blit.y, 0, 0};
        if (!scene.glyphs.empty()) {
            SDL_BlitSurface(
                scene.glyphs[static_cast<std::size_t>(blit.source.x / kGlyphWidth)].get(), nullptr,
                scene.screen.get(), &at);
        } else {
            SDL_Rect source = blit.source;
            SDL_BlitSurface(scene.font.get(), &source, scene.screen.get(), &at);
        }
    }
}

// The lower bound: every row the scene writes, copied whole with memcpy.
struct CopyScene {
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
    std::size_t bytesWritten = 0;
};

void AddRows(CopyScene& scene, const std::vector<std::uint8_t>& source, int sourceWidth,
             const Blit& blit, DWORD bpp) {
    const int bytes = static_cast<int>(bpp / 8);
    const int left = std::max(blit.x, 0);
    const int top = std::max(blit.y, 0);
    const int right = std::min(blit.x + blit.source.w, kScreenWidth);
    const int bottom = std::min(blit.y + blit.source.h, kScreenHeight);
    for (int y = top; y < bottom; ++y) {
        const int sx = blit.source.x + left - blit.x;
        const int sy = blit.source.y + y - blit.y;
        const auto length = static_cast<std::size_t>((right - left) * bytes);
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
    scene->background.resize(scene->screen.size(), 0x11);
    scene->sheet.resize(art.sheet.size() * bytes, 0x22);
    scene->font.resize(art.font.size() * bytes, 0x33);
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
    for (const CopyScene::Row& row : scene.rows) {
        std::memcpy(row.to, row.from, row.bytes);
    }
}

// Console output as usual, plus a table of median times and ratios at the end.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
                medians_[run.run_name.function_name] = run.GetAdjustedCPUTime();
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        std::printf(
            "\nMedian CPU time per frame in microseconds (ratios: kit time / other time)\n");
        std::printf("%-6s %8s %12s %9s %11s %8s %12s %9s %11s %9s\n", "depth", "kit", "sdl_default",
                    "sdl_best", "sdl_frames", "memcpy", "kit/default", "kit/best", "kit/frames",
                    "kit/copy");
        for (const char* depth : {"32", "16"}) {
            const std::string suffix = std::string("/") + depth;
            const double kit = Median("Scene/kit" + suffix);
            const double plain = Median("Scene/sdl_default" + suffix);
            const double best = Median("Scene/sdl_best" + suffix);
            const double frames = Median("Scene/sdl_frames" + suffix);
            const double copy = Median("Scene/memcpy" + suffix);
            std::printf("%-6s %8.1f %12.1f %9.1f %11.1f %8.1f %12.2f %9.2f %11.2f %9.2f\n", depth,
                        kit, plain, best, frames, copy, Ratio(kit, plain), Ratio(kit, best),
                        Ratio(kit, frames), Ratio(kit, copy));
        }
    }

  private:
    // 0 where either side did not run (filtered out).
    static double Ratio(double a, double b) { return a > 0 && b > 0 ? a / b : 0.0; }

    double Median(const std::string& name) const {
        const auto found = medians_.find(name);
        return found == medians_.end() ? 0.0 : found->second;
    }

    std::map<std::string, double> medians_;
};

template <typename Scene, typename Draw>
void Register(const std::string& name, std::shared_ptr<Scene> scene, Draw draw,
              std::size_t bytesPerFrame) {
    benchmark::RegisterBenchmark(name.c_str(), [scene, draw,
                                                bytesPerFrame](benchmark::State& state) {
        for (auto _ : state) {
            draw(*scene);
            benchmark::ClobberMemory();
        }
        state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                                static_cast<std::int64_t>(bytesPerFrame));
    })->Unit(benchmark::kMicrosecond);
}

} // namespace

int main(int argc, char** argv) {
    std::printf("sheet %.0f %% key pixels, font strip %.0f %% key pixels\n",
                100 * KeyShare(Pictures().sheet), 100 * KeyShare(Pictures().font));
    for (const DWORD bpp : {DWORD{32}, DWORD{16}}) {
        const std::string depth = "/" + std::to_string(bpp);
        std::shared_ptr<CopyScene> copy = MakeCopyScene(bpp);
        const std::size_t bytes = copy->bytesWritten;
        std::shared_ptr<KitScene> kit = MakeKitScene(bpp);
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
    // Defaults: repetitions in random interleaved order, so every contender sees the same
    // machine load; later command-line flags override them.
    std::vector<char*> args{argv[0]};
    std::string repetitions = "--benchmark_repetitions=15";
    std::string interleave = "--benchmark_enable_random_interleaving=true";
    std::string aggregates = "--benchmark_report_aggregates_only=true";
    std::string minTime = "--benchmark_min_time=0.05";
    args.push_back(repetitions.data());
    args.push_back(interleave.data());
    args.push_back(aggregates.data());
    args.push_back(minTime.data());
    for (int i = 1; i < argc; ++i) {
        args.push_back(argv[i]);
    }
    int count = static_cast<int>(args.size());
    benchmark::Initialize(&count, args.data());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}

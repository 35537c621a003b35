// The busy in-game frame of busy_scene.h: its pictures, layout and drawing by the kit and SDL2.
#include "bench/kit/busy_scene.h"

#include "platform/pixels/pixel_format.h"

#include <algorithm>

namespace busy_scene {

namespace {

// The number of entries Layout puts in sprites and glyphs.
constexpr int kSprites = 150;
constexpr int kGlyphs = 40;

// Sprite frames: a disc inside a transparent border, with a few holes; about 37 % key pixels.
bool SpriteOpaque(int x, int y, int frame) {
    // The frame's centre is (30, 30); a pixel is key when it lies on or outside a circle of radius
    // 28 for even frames and 29 for odd ones.
    const int dx = x - kFrame / 2;
    const int dy = y - kFrame / 2;
    const int radius = 28 + frame % 2;
    if (dx * dx + dy * dy >= radius * radius) {
        return false;
    }
    // Inside the disc, each 6 x 6 cell whose x/6 + y/6 + frame is a multiple of 12 becomes a hole:
    // in frame 0, (30, 30) gives 10 and stays opaque, while (36, 36) gives 12 and is key.
    return (x / 6 + y / 6 + frame) % 12 != 0;
}

// Glyphs: an H with a top bar, shifted per glyph; about 60 % key pixels.
bool GlyphOpaque(int x, int y, int glyph) {
    // The cross bar starts at row 12 to 17 depending on the glyph, so neighbouring glyphs differ;
    // the stems cover columns 3 to 7 and 16 to 20 over rows 4 to 27 of the 24 x 32 cell.
    const int bar = 12 + glyph % 6;
    const bool stem = (x >= 3 && x < 8) || (x >= 16 && x < 21);
    const bool rows = y >= 4 && y < 28;
    const bool cross = y >= bar && y < bar + 4 && x >= 3 && x < 21;
    const bool top = y >= 4 && y < 8 && x >= 3 && x < 21;
    return (stem && rows) || cross || top;
}

std::uint32_t SpriteColor(int x, int y, int frame) {
    // For x, y below 60 and frame below 100 the largest result is 0xFA6DA4, so an opaque sprite
    // pixel never reaches the red byte 0xFF of kKeyRgb and is never mistaken for key in the
    // 0x00RRGGBB art.
    return static_cast<std::uint32_t>(0x203040 + frame * 0x010203 + x * 0x020000 + y * 0x000201);
}

} // namespace

SceneLayout::SceneLayout() {
    for (int i = 0; i < kSprites; ++i) {
        // The multiplier 7 and the 100 frames share no factor, so the first 100 sprites use every
        // frame once and the last 50 reuse half of them; sprite 20 gets frame 40, at column 0, row
        // 4, with source (0, 240).
        const int frame = (i * 7) % (kSheetColumns * kSheetRows);
        // Positions run from -30 to the screen size plus 29, so sprites can hang over any edge and
        // every drawer has to clip; sprite 1 lands at (107, 221).
        sprites.push_back(
            {{(frame % kSheetColumns) * kFrame, (frame / kSheetColumns) * kFrame, kFrame, kFrame},
             (i * 137) % (kScreenWidth + kFrame) - kFrame / 2,
             (i * 251) % (kScreenHeight + kFrame) - kFrame / 2});
    }
    for (int i = 0; i < kGlyphs; ++i) {
        // The glyphs form two rows of 20 starting at (100, 680) and (100, 716); glyph 25 is 275
        // mod 64 = 19, placed at (220, 716).
        const int glyph = (i * 11) % kGlyphCount;
        glyphs.push_back({{glyph * kGlyphWidth, 0, kGlyphWidth, kGlyphHeight},
                          100 + (i % 20) * kGlyphWidth,
                          680 + (i / 20) * (kGlyphHeight + 4)});
    }
}

const SceneLayout& Layout() {
    // A function-local static is built once, on the first call, so every contender draws exactly
    // the same blits.
    static const SceneLayout layout;
    return layout;
}

Art::Art() {
    background.resize(static_cast<std::size_t>(kScreenWidth) * kScreenHeight);
    for (int y = 0; y < kScreenHeight; ++y) {
        for (int x = 0; x < kScreenWidth; ++x) {
            // Green comes from x and blue from y, with red always 0, so no background pixel equals
            // kKeyRgb.
            background[static_cast<std::size_t>(y * kScreenWidth + x)] =
                static_cast<std::uint32_t>((x & 0xFF) << 8 | (y & 0xFF));
        }
    }
    sheet.resize(static_cast<std::size_t>(sheetWidth) * sheetHeight);
    for (int y = 0; y < sheetHeight; ++y) {
        for (int x = 0; x < sheetWidth; ++x) {
            // The frame a sheet pixel belongs to: (130, 70) lies in frame 1 * 10 + 2 = 12, at
            // local pixel (10, 10).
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
            // The font is one row of 64 cells, so the glyph is x / 24 and y is used directly.
            font[static_cast<std::size_t>(y * fontWidth + x)] =
                GlyphOpaque(x % kGlyphWidth, y, x / kGlyphWidth) ? 0xFFE0A0u : kKeyRgb;
        }
    }
}

const Art& Pictures() {
    // Built lazily and only once, so the sheet, font and background are generated a single time
    // however many scenes are made from them.
    static const Art art;
    return art;
}

double KeyShare(const std::vector<std::uint32_t>& pixels) {
    // Counts exact matches with kKeyRgb in the 0x00RRGGBB art, so the share is that of transparent
    // pixels before any conversion to a screen depth.
    return static_cast<double>(std::count(pixels.begin(), pixels.end(), kKeyRgb)) /
           static_cast<double>(pixels.size());
}

SdlSurface MakeSdl(const std::vector<std::uint32_t>& rgb, int width, int height,
                   std::uint32_t format) {
    SdlSurface surface(SDL_CreateRGBSurfaceWithFormat(0, width, height, 0, format));
    // Any format that is not 16 bits is written as 32; MakeSdlScene passes only RGB565 or
    // XRGB8888.
    const DWORD bpp = SDL_BITSPERPIXEL(format) == 16 ? 16 : 32;
    for (int y = 0; y < height; ++y) {
        // Rows are addressed by the surface's pitch, which can be wider than width times bytes per
        // pixel.
        auto* row = static_cast<std::uint8_t*>(surface->pixels) + y * surface->pitch;
        for (int x = 0; x < width; ++x) {
            WritePixel(row, static_cast<std::uint32_t>(x), bpp,
                       PixelFromRgb(rgb[static_cast<std::size_t>(y * width + x)], bpp));
        }
    }
    return surface;
}

// One contender set-up per depth.

namespace {

void FillKit(XSurface& surface, const std::vector<std::uint32_t>& rgb, DWORD bpp) {
    DDSURFACEDESC2 desc{};
    desc.dwSize = DDSURFACEDESC2_SIZE;
    surface.GetSurface()->Lock(nullptr, &desc, DDLOCK_WAIT, nullptr);
    // The whole surface is locked, and rgb is read row by row at the surface's own width, so rgb
    // must hold at least dwWidth * dwHeight colours in the same layout.
    for (std::uint32_t y = 0; y < desc.dwHeight; ++y) {
        auto* row = static_cast<std::uint8_t*>(desc.lpSurface) + y * desc.lPitch;
        for (std::uint32_t x = 0; x < desc.dwWidth; ++x) {
            WritePixel(row, x, bpp, PixelFromRgb(rgb[y * desc.dwWidth + x], bpp));
        }
    }
    surface.GetSurface()->Unlock(nullptr);
}

} // namespace

std::unique_ptr<KitScene> MakeKitScene(DWORD bpp) {
    auto scene = std::make_unique<KitScene>();
    const Art& art = Pictures();
    if (scene->display.Create(kScreenWidth, kScreenHeight, bpp, nullptr,
                              DDSCL_FULLSCREEN | DDSCL_EXCLUSIVE, 0) != DD_OK) {
        return nullptr;
    }
    // Low and high ends of the range are the same value, so only the exact colour 255, 0, 255
    // (kKeyRgb, as used in the art) becomes transparent on the sheet and font; the background gets
    // no key.
    const DWORD key = PackColor(255, 0, 255);
    const DDCOLORKEY range{key, key};
    scene->background.Create(&scene->display, kScreenWidth, kScreenHeight, nullptr,
                             DDSCAPS_OFFSCREENPLAIN);
    scene->sheet.Create(&scene->display, static_cast<DWORD>(art.sheetWidth),
                        static_cast<DWORD>(art.sheetHeight), &range, DDSCAPS_OFFSCREENPLAIN);
    scene->font.Create(&scene->display, static_cast<DWORD>(art.fontWidth), kGlyphHeight, &range,
                       DDSCAPS_OFFSCREENPLAIN);
    // The surfaces are filled after all three are created, each converted to the display's depth
    // by PixelFromRgb.
    FillKit(scene->background, art.background, bpp);
    FillKit(scene->sheet, art.sheet, bpp);
    FillKit(scene->font, art.font, bpp);
    return scene;
}

void DrawKit(KitScene& scene) {
    // DDBLT_KEYSRC skips the pixels that match the source key given as the colour key range when
    // the sheet and font were created.
    constexpr DWORD keyed = DDBLT_WAIT | DDBLT_KEYSRC;
    // The unkeyed full-screen background is drawn first so it covers the previous frame; the
    // sprites come next and the glyphs last, so the glyphs end up on top.
    scene.background.Blit(&scene.display, 0, 0, nullptr, DDBLT_WAIT);
    for (const Blit& blit : Layout().sprites) {
        // Turns the SDL_Rect's x, y, w and h into the RECT's left, top, right and bottom.
        const RECT frame{blit.source.x, blit.source.y, blit.source.x + blit.source.w,
                         blit.source.y + blit.source.h};
        scene.sheet.Blit(&scene.display, blit.x + scene.shift, blit.y, &frame, keyed);
    }
    for (const Blit& blit : Layout().glyphs) {
        const RECT glyph{blit.source.x, blit.source.y, blit.source.x + blit.source.w,
                         blit.source.y + blit.source.h};
        scene.font.Blit(&scene.display, blit.x + scene.shift, blit.y, &glyph, keyed);
    }
}

namespace {

// Cuts width x height pieces out of a keyed strip into separate RLE surfaces.
std::vector<SdlSurface> CutRle(SDL_Surface* strip, int width, int height, int count, int columns,
                               std::uint32_t key) {
    std::vector<SdlSurface> pieces;
    // With the strip's key off, the blit copies key pixels into the piece as well, so they match
    // the piece's own key set below; with the key on, those pixels would keep whatever the new
    // piece held.
    SDL_SetColorKey(strip, SDL_FALSE, 0);
    for (int i = 0; i < count; ++i) {
        SdlSurface piece(
            SDL_CreateRGBSurfaceWithFormat(0, width, height, 0, strip->format->format));
        // Piece i sits at column i % columns and row i / columns: with 60 x 60 pieces in 10
        // columns, piece 23 comes from (180, 120).
        SDL_Rect from{(i % columns) * width, (i / columns) * height, width, height};
        SDL_BlitSurface(strip, &from, piece.get(), nullptr);
        SDL_SetColorKey(piece.get(), SDL_TRUE, key);
        SDL_SetSurfaceRLE(piece.get(), 1);
        pieces.push_back(std::move(piece));
    }
    // The key is put back, so the strip still draws keyed wherever DrawSdlInto falls back to it.
    SDL_SetColorKey(strip, SDL_TRUE, key);
    return pieces;
}

} // namespace

std::unique_ptr<SdlScene> MakeSdlScene(DWORD bpp, SdlSetup setup) {
    const std::uint32_t format = bpp == 16 ? SDL_PIXELFORMAT_RGB565 : SDL_PIXELFORMAT_XRGB8888;
    const Art& art = Pictures();
    auto scene = std::make_unique<SdlScene>();
    scene->screen.reset(SDL_CreateRGBSurfaceWithFormat(0, kScreenWidth, kScreenHeight, 0, format));
    scene->background = MakeSdl(art.background, kScreenWidth, kScreenHeight, format);
    scene->sheet = MakeSdl(art.sheet, art.sheetWidth, art.sheetHeight, format);
    scene->font = MakeSdl(art.font, art.fontWidth, kGlyphHeight, format);
    // The key is mapped through the sheet's format, so at 16 bits it is the RGB565 value; the font
    // has the same format, so one key serves both.
    const std::uint32_t key = SDL_MapRGB(scene->sheet->format, 255, 0, 255);
    SDL_SetColorKey(scene->sheet.get(), SDL_TRUE, key);
    SDL_SetColorKey(scene->font.get(), SDL_TRUE, key);
    // Best and Frames both cut the glyphs; as the strip is one row, its column count is
    // kGlyphCount.
    if (setup != SdlSetup::Default) {
        scene->glyphs =
            CutRle(scene->font.get(), kGlyphWidth, kGlyphHeight, kGlyphCount, kGlyphCount, key);
    }
    // Only Best makes the whole sheet RLE; Frames cuts separate RLE frames instead and leaves the
    // sheet as Default keyed it.
    if (setup == SdlSetup::Best) {
        SDL_SetSurfaceRLE(scene->sheet.get(), 1);
    }
    if (setup == SdlSetup::Frames) {
        scene->frames = CutRle(scene->sheet.get(), kFrame, kFrame, kSheetColumns * kSheetRows,
                               kSheetColumns, key);
    }
    return scene;
}

void DrawSdlInto(SdlScene& scene, SDL_Surface* screen) {
    SDL_BlitSurface(scene.background.get(), nullptr, screen, nullptr);
    for (const Blit& blit : Layout().sprites) {
        // SDL_BlitSurface reads only x and y of the destination and writes the clipped rectangle
        // back into it, so a fresh one is built for every blit.
        SDL_Rect at{blit.x + scene.shift, blit.y, 0, 0};
        if (!scene.frames.empty()) {
            // Gets the frame number back from the source position: source (0, 240) gives 4 * 10 +
            // 0 = 40, the piece CutRle cut from there.
            const int frame = (blit.source.y / kFrame) * kSheetColumns + blit.source.x / kFrame;
            SDL_BlitSurface(scene.frames[static_cast<std::size_t>(frame)].get(), nullptr, screen,
                            &at);
        } else {
            SDL_Rect source = blit.source;
            SDL_BlitSurface(scene.sheet.get(), &source, screen, &at);
        }
    }
    for (const Blit& blit : Layout().glyphs) {
        SDL_Rect at{blit.x + scene.shift, blit.y, 0, 0};
        if (!scene.glyphs.empty()) {
            // The glyph number is source.x / 24, matching the order in which CutRle cut the strip.
            SDL_BlitSurface(
                scene.glyphs[static_cast<std::size_t>(blit.source.x / kGlyphWidth)].get(), nullptr,
                screen, &at);
        } else {
            SDL_Rect source = blit.source;
            SDL_BlitSurface(scene.font.get(), &source, screen, &at);
        }
    }
}

} // namespace busy_scene

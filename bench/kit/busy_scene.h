// A busy in-game frame shared by the frame benchmarks: a 1024 x 768 background, 150 keyed
// 60 x 60 sprite frames and 40 keyed glyphs, with the kit's and SDL2's set-ups that draw it.
#pragma once

#include "kit/display.h"
#include "kit/surface.h"

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

namespace busy_scene {

constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;
constexpr int kFrame = 60;
constexpr int kSheetColumns = 10;
constexpr int kSheetRows = 10;
constexpr int kGlyphWidth = 24;
constexpr int kGlyphHeight = 32;
constexpr int kGlyphCount = 64;
constexpr std::uint32_t kKeyRgb = 0xFF00FF;

struct Blit {
    SDL_Rect source;
    int x;
    int y;
};

// Where every picture of the frame goes; the same for each contender.
struct SceneLayout {
    std::vector<Blit> sprites;
    std::vector<Blit> glyphs;
    SceneLayout();
};
const SceneLayout& Layout();

// The three pictures as plain 0x00RRGGBB colours.
struct Art {
    std::vector<std::uint32_t> background;
    std::vector<std::uint32_t> sheet;
    std::vector<std::uint32_t> font;
    int sheetWidth = kSheetColumns * kFrame;
    int sheetHeight = kSheetRows * kFrame;
    int fontWidth = kGlyphCount * kGlyphWidth;
    Art();
};
const Art& Pictures();

double KeyShare(const std::vector<std::uint32_t>& pixels);

struct SurfaceFree {
    void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
};
using SdlSurface = std::unique_ptr<SDL_Surface, SurfaceFree>;

// A surface of the given SDL format holding the colours.
SdlSurface MakeSdl(const std::vector<std::uint32_t>& rgb, int width, int height,
                   std::uint32_t format);

struct KitScene {
    // Added to the x of every sprite and glyph, so that successive frames can differ.
    int shift = 0;
    XDisplay display;
    XSurface background;
    XSurface sheet;
    XSurface font;
};

// Null when the display cannot be opened at that depth.
std::unique_ptr<KitScene> MakeKitScene(DWORD bpp);
void DrawKit(KitScene& scene);

// SDL set-ups: Default keys the sheet and strip; Best makes the sheet RLE and every glyph its
// own RLE surface; Frames also gives every sprite frame its own RLE surface.
enum class SdlSetup { Default, Best, Frames };

struct SdlScene {
    // Added to the x of every sprite and glyph, so that successive frames can differ.
    int shift = 0;
    SdlSurface screen;
    SdlSurface background;
    SdlSurface sheet;
    SdlSurface font;
    std::vector<SdlSurface> glyphs;
    std::vector<SdlSurface> frames;
};

std::unique_ptr<SdlScene> MakeSdlScene(DWORD bpp, SdlSetup setup);
// Draws the frame into target.
void DrawSdlInto(SdlScene& scene, SDL_Surface* screen);
// Draws the frame into the scene's own screen surface.
inline void DrawSdl(SdlScene& scene) {
    DrawSdlInto(scene, scene.screen.get());
}

} // namespace busy_scene

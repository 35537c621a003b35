// The blits that drew a cycle of a screen's shown frames, with copies of the pixels they read,
// to be drawn again by SDL's blitters and renderers.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "bench/platform/host/sdl/frame_timing.h"
#include "bench/platform/host/sdl/screen_stage.h"
#include "platform/host/headless/headless_presenter.h"
#include "platform/win32/win_types.h"

// Pixels of one source surface as a blit read them, in the display's format.
struct SourcePicture {
    std::vector<std::uint8_t> pixels;
    int width = 0;
    int height = 0;
    int pitch = 0;
    std::uint32_t format = 0; // SDL_PIXELFORMAT_XRGB8888 or SDL_PIXELFORMAT_RGB565
    bool hasKey = false;
    std::uint32_t key = 0;
};

struct CycleBlit {
    std::size_t picture; // index into ShownCycle::pictures
    RECT dest;
    RECT from;
    bool keyed;
};

struct ShownCycle {
    std::vector<SourcePicture> pictures;
    // The blits of each frame of the cycle, in order.
    std::vector<std::vector<CycleBlit>> frames;
    // The picture the game showed after the cycle's last frame.
    HeadlessPresenter::Frame lastShown;
    // Empty when the cycle was captured; else why not.
    const char* failure = "";
};

// Runs the screen at bitsPerPixel in a fresh session for one cycle, then records the next one.
// Cached: later calls for the same screen and depth answer the first capture.
const ShownCycle& CaptureShownCycle(StagedScreen screen, std::uint32_t bitsPerPixel);

// The cycle's pictures as SDL surfaces over their pixels: keyed ones with the colour key set,
// opaque ones without, for SDL_BlitSurface.
class CycleSurfaces {
  public:
    explicit CycleSurfaces(const ShownCycle& cycle);
    // Draws frame (modulo the cycle's length) into target.
    void Draw(std::size_t frame, SDL_Surface* target) const;
    // Whether the last frame's blits, drawn into a surface of the game's format, give the
    // picture the game showed.
    bool ReplaysLastShown() const;

  private:
    struct SurfaceFree {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };
    using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;
    const ShownCycle& cycle_;
    std::vector<Surface> keyed_;
    std::vector<Surface> opaque_;
};

// The cycle's pictures as textures of a renderer (keyed ones blended through the key's alpha),
// for one SDL_RenderCopy per blit.
class CycleTextures {
  public:
    // Valid() is false when a texture could not be made.
    CycleTextures(const ShownCycle& cycle, SDL_Renderer* renderer);
    bool Valid() const { return valid_; }
    // Copies frame (modulo the cycle's length) into the renderer's back buffer.
    void Draw(std::size_t frame) const;

  private:
    const ShownCycle& cycle_;
    SDL_Renderer* renderer_;
    std::vector<SdlTexture> keyed_;
    std::vector<SdlTexture> opaque_;
    bool valid_ = true;
};

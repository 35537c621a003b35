// Shows flipped frames in an SDL window: one copy into a streaming texture of the frame's format
// (16-bit frames widened to 32 bits on SDL's software renderer), of only the damaged rectangles
// when the flip names them, else of the rows that changed; scaled to fit with black bars painted
// only when the window needs them, paced to the display's refresh, and shown again only when the
// picture changed or the window needs it.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "platform/host/frame_pacer.h"
#include "platform/host/presenter.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Rect;
union SDL_Event;

class SdlPresenter final : public Presenter {
  public:
    // Null when no renderer can be made for the window. Where OpenGL is drawn by the CPU (no GPU:
    // an X server without direct rendering, or Mesa's CPU rasterizers behind it), SDL's software
    // renderer is taken instead, unless SDL_RENDER_DRIVER names one. The window must outlive the
    // presenter.
    static std::unique_ptr<SdlPresenter> Create(SDL_Window* window);
    ~SdlPresenter() override;
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;

    // Draws the frame, waits for its slot on the refresh grid, then shows it. A frame pixel for
    // pixel the same as the one on screen is neither drawn nor shown, unless the window was
    // exposed, shown, resized, restored or switched since; with damage, only its rectangles are
    // copied (none: nothing is) and, where the window shows the frame unscaled, drawn. Frames
    // that are not 16 (5-6-5) or 32 (X8R8G8B8) bits per pixel, or whose pitch is shorter than a
    // row, are not drawn. Every frame waits for its slot, so that no caller can spin.
    void Present(const void* pixels, std::int32_t pitch, std::uint32_t width, std::uint32_t height,
                 std::uint32_t bitsPerPixel, const FrameDamage& damage) override;

    // Copies the frame into the texture and draws it letterboxed into the renderer's back buffer
    // without showing it, whether or not it changed. Returns false when the frame was not drawn.
    bool Draw(const void* pixels, std::int32_t pitch, std::uint32_t width, std::uint32_t height,
              std::uint32_t bitsPerPixel);

    // The next frame is drawn and shown even if it is the one on screen (the window's contents
    // were lost or moved). Safe from any thread.
    void Repaint() { repaint_.store(true); }

    // Frames drawn and shown so far.
    std::uint64_t ShownFrames() const { return shownFrames_; }

    // Off, Present shows frames at once without waiting for their slot (for benchmarks that time
    // whole frames).
    void SetPaced(bool paced) { paced_ = paced; }

  private:
    SdlPresenter(SDL_Window* window, SDL_Renderer* renderer);
    static int WatchWindowEvent(void* presenter, SDL_Event* event);
    enum class Copied { kFailed, kSame, kChanged };
    Copied Copy(const void* pixels, std::int32_t pitch, std::uint32_t width, std::uint32_t height,
                std::uint32_t bitsPerPixel);
    // Copies the rectangles only; the texture must hold the frame before this one.
    Copied CopyRects(const void* pixels, std::int32_t pitch, std::uint32_t width,
                     std::uint32_t height, std::uint32_t bitsPerPixel, std::span<const RECT> rects);
    // Draws the texture, or only the parts of it where that gives the same picture.
    bool Render(std::span<const RECT> parts = {});
    // Shows what was drawn: only the parts drawn alone, if any, else the whole window.
    void Show();
    bool MatchTexture(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel);
    void FollowDisplayRefresh();

    SDL_Window* window_;
    std::uint32_t windowId_;
    SDL_Renderer* renderer_;
    bool softwareRenderer_ = false;
    // Whether the texture's locked pixels are the last frame copied, to compare frames with.
    bool keepsLockedPixels_ = false;
    // The window's bars have to be painted with the next frame drawn.
    bool paintBars_ = true;
    // The texture may not hold the last frame presented: the next one is copied whole.
    bool copyWhole_ = true;
    // The window's rectangles that the last Render drew alone; empty when it drew the whole.
    std::vector<SDL_Rect> shownParts_;
    SDL_Texture* texture_ = nullptr;
    std::uint32_t textureFormat_ = 0;
    std::uint32_t textureWidth_ = 0;
    std::uint32_t textureHeight_ = 0;
    std::uint32_t textureBits_ = 0;
    // The last 16-bit frame widened into the texture, to compare the next one with.
    std::vector<std::uint8_t> narrowRows_;
    FramePacer pacer_;
    // Set by SDL's event watch, which may run on whichever thread pushes an event.
    std::atomic<bool> repaint_{true};
    std::uint64_t shownFrames_ = 0;
    bool paced_ = true;
};

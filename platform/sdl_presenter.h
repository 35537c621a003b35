// Shows flipped frames in an SDL window: one copy into a streaming texture of the frame's format
// (16-bit frames widened to 32 bits on SDL's software renderer), scaled to fit with black bars,
// paced to the display's refresh.
#pragma once

#include <cstdint>
#include <memory>

#include "platform/frame_pacer.h"
#include "platform/presenter.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

class SdlPresenter final : public Presenter {
  public:
    // Null when no renderer can be made for the window. The window must outlive the presenter.
    static std::unique_ptr<SdlPresenter> Create(SDL_Window* window);
    ~SdlPresenter() override;
    SdlPresenter(const SdlPresenter&) = delete;
    SdlPresenter& operator=(const SdlPresenter&) = delete;

    // Draws the frame, waits for its slot on the refresh grid, then shows it. Frames that are not
    // 16 (5-6-5) or 32 (X8R8G8B8) bits per pixel, or whose pitch is shorter than a row, are not
    // drawn, but still wait for their slot so that no caller can spin.
    void Present(const void* pixels, std::int32_t pitch, std::uint32_t width, std::uint32_t height,
                 std::uint32_t bitsPerPixel) override;

    // Uploads the frame and draws it letterboxed into the renderer's back buffer without showing
    // it. Returns false when the frame was not drawn.
    bool Draw(const void* pixels, std::int32_t pitch, std::uint32_t width, std::uint32_t height,
              std::uint32_t bitsPerPixel);

  private:
    SdlPresenter(SDL_Window* window, SDL_Renderer* renderer);
    bool MatchTexture(std::uint32_t width, std::uint32_t height, std::uint32_t bitsPerPixel);
    bool Upload(const void* pixels, std::int32_t pitch, std::uint32_t width, std::uint32_t height,
                std::uint32_t bitsPerPixel);
    void FollowDisplayRefresh();

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    bool softwareRenderer_ = false;
    SDL_Texture* texture_ = nullptr;
    std::uint32_t textureFormat_ = 0;
    std::uint32_t textureWidth_ = 0;
    std::uint32_t textureHeight_ = 0;
    std::uint32_t textureBits_ = 0;
    FramePacer pacer_;
};

// Where flipped frames go: a window on screen, or a headless keeper of the last frame for tests.
#pragma once

#include <cstdint>

class Presenter {
  public:
    virtual ~Presenter() = default;
    // Shows one finished frame. pixels points at the top-left pixel of a width x height picture
    // with pitch bytes per row, 16 (5-6-5) or 32 (X8R8G8B8) bits per pixel.
    virtual void Present(const void* pixels, std::int32_t pitch, std::uint32_t width,
                         std::uint32_t height, std::uint32_t bitsPerPixel) = 0;
};

// The presenter that the display's Flip hands its back buffer to (null: frames go nowhere).
void SetPresenter(Presenter* presenter);
Presenter* GetPresenter();

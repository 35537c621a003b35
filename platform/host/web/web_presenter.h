// Shows flipped frames on the page's canvas: only the damaged rectangles, joined where they
// overlap, are converted to RGBA (5-6-5 widened exactly as the desktop widens it), and of each
// only the rows that changed are put on the canvas. The browser's animation frame paces the
// frames, so presenting never waits.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/host/presenter.h"

class WebPresenter final : public Presenter {
  public:
    // Frames that are not 16 (5-6-5) or 32 (X8R8G8B8) bits per pixel, or whose pitch is shorter
    // than a row, are not shown.
    void Present(const void* pixels, std::int32_t pitch, std::uint32_t width, std::uint32_t height,
                 std::uint32_t bitsPerPixel, const FrameDamage& damage) override;

    // The next frame is put whole (the canvas was made anew).
    void Repaint() { putWhole_ = true; }

  private:
    // Converts the pixels of rect's rows in frame into the canvas's pixels and puts the rows that
    // changed (all of them when fresh) on the canvas.
    void Show(const void* pixels, std::int32_t pitch, const RECT& rect, bool fresh);
    // Puts the rectangle of the RGBA pixels on the canvas.
    void Put(const RECT& rect);

    std::uint32_t width_ = 0;
    std::uint32_t height_ = 0;
    std::uint32_t bits_ = 0;
    bool putWhole_ = true;
    // The last 16-bit frame, which the widening compares with: only what differs is widened.
    std::vector<std::uint8_t> narrowRows_;
    // The canvas's pixels, RGBA, which a 32-bit frame's rows are compared with.
    std::vector<std::uint8_t> rgba_;
    // This frame's damaged rectangles, clipped and joined.
    std::vector<RECT> rects_;
};

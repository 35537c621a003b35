// Where flipped frames go: a window on screen, or a headless keeper of the last frame for tests.
#pragma once

#include "platform/pixels/basic_types.h"

#include <cstdint>
#include <span>

// Which pixels of a frame may differ from the frame presented before it.
struct FrameDamage {
    // Any pixel may differ (the first frame, or nothing is known about the change).
    bool whole = true;
    // Unless whole: only pixels inside these rectangles, each inside the frame, may differ; with
    // none, the frame is the one presented before.
    std::span<const RECT> rects;

    static FrameDamage Whole() { return {}; }
    static FrameDamage Unchanged() { return {false, {}}; }
    static FrameDamage Within(std::span<const RECT> rects) { return {false, rects}; }
};

class Presenter {
  public:
    virtual ~Presenter() = default;
    // Shows one finished frame. pixels points at the top-left pixel of a width x height picture
    // with pitch bytes per row, 16 (5-6-5) or 32 (X8R8G8B8) bits per pixel; it always holds the
    // whole frame, whatever damage says. Called once for every flip, changed or not.
    virtual void Present(const void* pixels, std::int32_t pitch, std::uint32_t width,
                         std::uint32_t height, std::uint32_t bitsPerPixel,
                         const FrameDamage& damage) = 0;
};

// No frame of the game comes near this side; larger frames are refused.
inline constexpr std::uint32_t kMaxFrameSide = 16384;

// Whether a presenter can show the frame: pixels given, 16 or 32 bits per pixel, each side
// 1..kMaxFrameSide, and rows of pitch bytes that hold width pixels.
bool IsDrawableFrame(const void* pixels, std::int32_t pitch, std::uint32_t width,
                     std::uint32_t height, std::uint32_t bitsPerPixel);

// The presenter that the display's Flip hands its back buffer to (null: frames go nowhere).
void SetPresenter(Presenter* presenter);
Presenter* GetPresenter();

// A presenter without a screen: keeps a copy of the last flipped frame so tests can read it back.
// It copies only what the damage names, so a damage that misses a change shows in the copy.
#pragma once

#include "platform/host/presenter.h"

#include <cstdint>
#include <vector>

class HeadlessPresenter : public Presenter {
  public:
    // The last frame as Flip handed it over; rows are pitch bytes apart.
    struct Frame {
        std::uint32_t width = 0;
        std::uint32_t height = 0;
        std::uint32_t bitsPerPixel = 0;
        std::int32_t pitch = 0;
        std::vector<std::uint8_t> bytes;
    };

    void Present(const void* pixels, std::int32_t pitch, std::uint32_t width, std::uint32_t height,
                 std::uint32_t bitsPerPixel, const FrameDamage& damage) override;

    const Frame& LastFrame() const { return frame_; }
    // Number of frames presented so far, changed or not.
    std::uint64_t FrameCount() const { return frameCount_; }
    // Number of those that were not the frame presented before them.
    std::uint64_t ChangedFrameCount() const { return changedFrameCount_; }
    // Pixel value at (x, y) of the last frame (16- or 32-bit value); 0 outside it.
    std::uint32_t PixelAt(std::uint32_t x, std::uint32_t y) const;

  private:
    Frame frame_;
    std::uint64_t frameCount_ = 0;
    std::uint64_t changedFrameCount_ = 0;
};

// Keeps a copy of the last flipped frame in memory.
#include "platform/host/headless/headless_presenter.h"

#include <cstring>

#include "platform/pixels/frame_copy.h"

void HeadlessPresenter::Present(const void* pixels, std::int32_t pitch, std::uint32_t width,
                                std::uint32_t height, std::uint32_t bitsPerPixel,
                                const FrameDamage& damage) {
    ++frameCount_;
    // A damage list can only patch the kept copy when that copy already has the incoming frame's
    // size, depth and pitch; a non-positive pitch always forces the full path.
    const bool sameShape = frame_.width == width && frame_.height == height &&
                           frame_.bitsPerPixel == bitsPerPixel && frame_.pitch == pitch &&
                           pitch > 0;
    if (!damage.whole && sameShape) {
        const FrameRows frame{pixels, pitch, width, height, bitsPerPixel};
        for (const RECT& rect : damage.rects) {
            CopyFrameRect(frame, rect, frame_.bytes.data(), pitch, nullptr);
        }
        // Damage that is not whole and names no rectangles leaves the copy untouched and counts
        // the frame as unchanged.
        changedFrameCount_ += damage.rects.empty() ? 0 : 1;
        return;
    }
    frame_.width = width;
    frame_.height = height;
    frame_.bitsPerPixel = bitsPerPixel;
    frame_.pitch = pitch;
    // With a non-positive pitch the copy becomes empty, so PixelAt then answers 0 everywhere.
    const std::size_t bytes = pitch > 0 ? static_cast<std::size_t>(pitch) * height : 0;
    frame_.bytes.resize(bytes);
    if (bytes > 0) {
        std::memcpy(frame_.bytes.data(), pixels, bytes);
    }
    ++changedFrameCount_;
}

std::uint32_t HeadlessPresenter::PixelAt(std::uint32_t x, std::uint32_t y) const {
    if (x >= frame_.width || y >= frame_.height || frame_.pitch <= 0) {
        return 0;
    }
    // For example, pitch 4096 at 32 bits and (10, 2) gives 2*4096 + 10*4 = 8232.
    const std::size_t offset =
        static_cast<std::size_t>(frame_.pitch) * y + std::size_t{x} * (frame_.bitsPerPixel / 8);
    if (offset + frame_.bitsPerPixel / 8 > frame_.bytes.size()) {
        return 0;
    }
    // A 16-bit pixel is read as two bytes and widened; any other depth is read as four.
    if (frame_.bitsPerPixel == 16) {
        std::uint16_t value;
        std::memcpy(&value, frame_.bytes.data() + offset, 2);
        return value;
    }
    std::uint32_t value;
    std::memcpy(&value, frame_.bytes.data() + offset, 4);
    return value;
}

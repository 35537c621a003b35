// Last shown frame: rows compared up to the first difference, copied from there on.
#include "platform/shown_frame.h"

#include <cstddef>
#include <cstring>

bool ShownFrame::Update(const void* pixels, std::int32_t pitch, std::uint32_t width,
                        std::uint32_t height, std::uint32_t bitsPerPixel) {
    const std::size_t rowBytes = std::size_t{width} * (bitsPerPixel / 8);
    bool changed = !kept_ || width != width_ || height != height_ || bitsPerPixel != bitsPerPixel_;
    if (changed) {
        rows_.resize(rowBytes * height);
        width_ = width;
        height_ = height;
        bitsPerPixel_ = bitsPerPixel;
        kept_ = true;
    }
    const auto* source = static_cast<const std::uint8_t*>(pixels);
    std::uint8_t* kept = rows_.data();
    for (std::uint32_t y = 0; y < height; ++y) {
        // Rows before the first difference are already kept: an unchanged frame is only read.
        if (changed || std::memcmp(kept, source, rowBytes) != 0) {
            std::memcpy(kept, source, rowBytes);
            changed = true;
        }
        source += pitch;
        kept += rowBytes;
    }
    return changed;
}

void ShownFrame::Forget() {
    kept_ = false;
}

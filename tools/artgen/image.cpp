// Opaque 24-bit picture storage and pasting.
#include "tools/artgen/image.h"

#include <algorithm>

// Negative sizes become zero, and every pixel starts as fill.
Image::Image(int width, int height, Rgb8 fill)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_), fill) {}

// Pixels are copied as they are, key colour included, without blending, and both edges are
// clipped.
void Image::Paste(const Image& other, int x, int y) {
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = std::min(x + other.Width(), width_);
    const int y1 = std::min(y + other.Height(), height_);
    for (int row = y0; row < y1; ++row) {
        for (int col = x0; col < x1; ++col) {
            // Subtracting the offset reads the matching pixel of other.
            Set(col, row, other.At(col - x, row - y));
        }
    }
}

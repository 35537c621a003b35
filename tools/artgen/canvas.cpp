// Premultiplied-alpha compositing and flattening into 24-bit pictures.
#include "tools/artgen/canvas.h"

#include <algorithm>
#include <cmath>

#include "tools/artgen/color_key.h"

namespace {

// Clamping before rounding keeps dithered values just outside 0..1 at 0 or 255.
std::uint8_t ToByte(float v) {
    return static_cast<std::uint8_t>(std::lround(Clamp01(v) * 255.0f));
}

} // namespace

Canvas::Canvas(int width, int height)
    : width_(std::max(width, 0)), height_(std::max(height, 0)),
      pixels_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_)) {}

// Pixels are stored premultiplied: the straight colour is scaled by its effective alpha before it
// is added.
void Canvas::Blend(int x, int y, Color c, float coverage) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return;
    }
    // Coverage scales the colour's own alpha; alpha 0.5 at half coverage blends with 0.25.
    const float a = Clamp01(c.a * coverage);
    if (a <= 0) {
        return;
    }
    Pixel& p = pixels_[Index(x, y)];
    const float keep = 1 - a;
    p.r = c.r * a + p.r * keep;
    p.g = c.g * a + p.g * keep;
    p.b = c.b * a + p.b * keep;
    // Alpha builds up as a + old * (1 - a), so a pixel that is already opaque stays at 1.
    p.a = a + p.a * keep;
}

// The source is already premultiplied, so its colour is added unscaled and only the destination is
// weighted by 1 - s.a; the loop bounds clip other to this canvas.
void Canvas::Draw(const Canvas& other, int x, int y) {
    const int x0 = std::max(x, 0);
    const int y0 = std::max(y, 0);
    const int x1 = std::min(x + other.width_, width_);
    const int y1 = std::min(y + other.height_, height_);
    for (int row = y0; row < y1; ++row) {
        for (int col = x0; col < x1; ++col) {
            // Subtracting the offset maps the destination pixel back into other's own coordinates.
            const Pixel& s = other.pixels_[other.Index(col - x, row - y)];
            Pixel& d = pixels_[Index(col, row)];
            const float keep = 1 - s.a;
            d.r = s.r + d.r * keep;
            d.g = s.g + d.g * keep;
            d.b = s.b + d.b * keep;
            d.a = s.a + d.a * keep;
        }
    }
}

float Canvas::Alpha(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        return 0;
    }
    return pixels_[Index(x, y)].a;
}

Color Canvas::At(int x, int y) const {
    const float a = Alpha(x, y);
    // A zero alpha returns transparent black, which avoids dividing by zero when undoing the
    // premultiplication.
    if (a <= 0) {
        return Color{0, 0, 0, 0};
    }
    const Pixel& p = pixels_[Index(x, y)];
    return Color{p.r / a, p.g / a, p.b / a, a};
}

Image Canvas::Flatten() const {
    // 4 x 4 Bayer thresholds, centred on 0.
    constexpr int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    // One step of five-bit red and blue and of six-bit green, in 0..1 units.
    constexpr float kStep5 = 8.0f / 255;
    // Six-bit green has twice the levels of five-bit red and blue, so its step is half as large.
    constexpr float kStep6 = 4.0f / 255;
    Image out(width_, height_, Rgb8{});
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Pixel& p = pixels_[Index(x, y)];
            // The offset runs from -0.46875 for threshold 0 to 0.46875 for threshold 15, under
            // half a step either way; premultiplied colour used directly equals compositing over
            // black.
            const float d = (static_cast<float>(kBayer[y % 4][x % 4]) + 0.5f) / 16 - 0.5f;
            out.Set(
                x, y,
                Rgb8{ToByte(p.r + d * kStep5), ToByte(p.g + d * kStep6), ToByte(p.b + d * kStep5)});
        }
    }
    return out;
}

Image Canvas::FlattenKeyed(Color edge) const {
    Image out(width_, height_, kColorKey);
    for (int y = 0; y < height_; ++y) {
        for (int x = 0; x < width_; ++x) {
            const Pixel& p = pixels_[Index(x, y)];
            // Pixels less than half covered keep the key colour they were filled with.
            if (p.a < 0.5f) {
                continue;
            }
            // The uncovered share is filled with the edge colour: at alpha 0.75, a quarter of edge
            // is added.
            const float rest = 1 - p.a;
            const Rgb8 c{ToByte(p.r + edge.r * rest), ToByte(p.g + edge.g * rest),
                         ToByte(p.b + edge.b * rest)};
            // Every written pixel passes through AvoidKey, so no covered pixel can come out as the
            // key.
            out.Set(x, y, AvoidKey(c));
        }
    }
    return out;
}

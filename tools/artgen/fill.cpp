// Coverage-weighted painting of signed-distance figures.
#include "tools/artgen/fill.h"

#include <cmath>

void Fill(Canvas& canvas, const Shape& shape, const Paint& paint) {
    // The scan covers the shape's bounds plus one pixel on each side, clipped to the canvas, so
    // soft edges just outside the bounds are still painted.
    const Rect area =
        Intersection(Expanded(shape.bounds, 1), Rect{0, 0, static_cast<float>(canvas.Width()),
                                                     static_cast<float>(canvas.Height())});
    // An empty shape, or one wholly off the canvas, paints nothing.
    if (shape.bounds.Empty() || area.Empty()) {
        return;
    }
    // Flooring and ceiling include every pixel the area touches, even partly.
    const int x0 = static_cast<int>(std::floor(area.left));
    const int y0 = static_cast<int>(std::floor(area.top));
    const int x1 = static_cast<int>(std::ceil(area.right));
    const int y1 = static_cast<int>(std::ceil(area.bottom));
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            // Coverage and paint are both sampled at the pixel's centre.
            const Vec2 p{static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f};
            const float coverage = CoverageAt(shape, p);
            // Paint is evaluated only for pixels the shape actually covers.
            if (coverage > 0) {
                canvas.Blend(x, y, paint(p), coverage);
            }
        }
    }
}

void Fill(Canvas& canvas, const Shape& shape, Color color) {
    Fill(canvas, shape, Solid(color));
}

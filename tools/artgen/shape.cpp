// Combining signed-distance figures.
#include "tools/artgen/shape.h"

#include <cmath>
#include <memory>
#include <utility>

namespace {

// Serves as the distance of "no figure here" and as the starting best value in UniteAll and Sweep.
constexpr float kFar = 1e6f;

} // namespace

// The bounds are an empty Rect, which Union passes over and Bake turns back into Nothing.
Shape Nothing() {
    return {[](Vec2) { return kFar; }, Rect{}};
}

// The minimum of two signed distances is negative wherever either figure is.
Shape Unite(Shape a, Shape b) {
    Rect bounds = Union(a.bounds, b.bounds);
    return {[a = std::move(a.distance), b = std::move(b.distance)](Vec2 p) {
                return std::min(a(p), b(p));
            },
            bounds};
}

// The parts move into one shared vector, so copies of the returned function share a single list
// instead of each copying every part.
Shape UniteAll(std::vector<Shape> parts) {
    Rect bounds;
    for (const Shape& s : parts) {
        bounds = Union(bounds, s.bounds);
    }
    auto shared = std::make_shared<std::vector<Shape>>(std::move(parts));
    return {[shared](Vec2 p) {
                float best = kFar;
                for (const Shape& s : *shared) {
                    // A part cannot be nearer than its bounds; skip it when those are too far.
                    if (DistanceOutside(s.bounds, p) >= best) {
                        continue;
                    }
                    // Reached only for parts whose bounds are nearer than the best so far. Parts
                    // listed early can therefore spare the work on later ones.
                    best = std::min(best, s.distance(p));
                }
                return best;
            },
            bounds};
}

// A point is inside both only when both distances are negative, hence the maximum. Boxes that do
// not overlap give inverted bounds, which Empty() reports.
Shape Intersect(Shape a, Shape b) {
    Rect bounds = Intersection(a.bounds, b.bounds);
    return {[a = std::move(a.distance), b = std::move(b.distance)](Vec2 p) {
                return std::max(a(p), b(p));
            },
            bounds};
}

// Negating b's distance swaps its inside and outside, so a point counts as inside only when it is
// in a and outside b. The bounds stay a's, since removing b only shrinks the figure.
Shape Subtract(Shape a, Shape b) {
    Rect bounds = a.bounds;
    return {[a = std::move(a.distance), b = std::move(b.distance)](Vec2 p) {
                return std::max(a(p), -b(p));
            },
            bounds};
}

Shape Grow(Shape s, float amount) {
    // A shrink keeps the old bounds, which still hold the smaller figure. Empty bounds stay as
    // they are, so Union keeps skipping them.
    Rect bounds = s.bounds.Empty() ? s.bounds : Expanded(s.bounds, std::max(amount, 0.0f));
    return {[d = std::move(s.distance), amount](Vec2 p) { return d(p) - amount; }, bounds};
}

Shape Move(Shape s, Vec2 offset) {
    Rect bounds = Moved(s.bounds, offset);
    return {[d = std::move(s.distance), offset](Vec2 p) { return d(p - offset); }, bounds};
}

// The bounds are the box around the four turned corners. Each corner becomes a 0.001-pixel box so
// that Union does not drop it as empty.
Shape Turn(Shape s, Vec2 pivot, float angle, float factor) {
    const Rect b = s.bounds;
    Rect bounds;
    for (const Vec2 corner : {Vec2{b.left, b.top}, Vec2{b.right, b.top}, Vec2{b.left, b.bottom},
                              Vec2{b.right, b.bottom}}) {
        const Vec2 q = pivot + Rotated(corner - pivot, angle) * factor;
        bounds = Union(bounds, Rect{q.x, q.y, q.x + 0.001f, q.y + 0.001f});
    }
    return {[d = std::move(s.distance), pivot, angle, factor](Vec2 p) {
                // Maps p back into the unturned, unscaled figure, then multiplies by factor so the
                // distance is in screen pixels again.
                return d(pivot + Rotated(p - pivot, -angle) * (1 / factor)) * factor;
            },
            bounds};
}

Shape Sweep(Shape s, Vec2 offset) {
    // About two copies per pixel of travel, with at least one step. For offset (3, 4), the length
    // is 5, giving 10 steps and 11 copies at t = 0, 0.1 .. 1.
    const int steps = std::max(1, static_cast<int>(std::ceil(Length(offset) * 2)));
    Rect bounds = Union(s.bounds, Moved(s.bounds, offset));
    return {[d = std::move(s.distance), offset, steps](Vec2 p) {
                float best = kFar;
                for (int i = 0; i <= steps; ++i) {
                    const float t = static_cast<float>(i) / static_cast<float>(steps);
                    best = std::min(best, d(p - offset * t));
                }
                return best;
            },
            bounds};
}

Shape Bake(const Shape& s, float margin) {
    if (s.bounds.Empty()) {
        return Nothing();
    }
    const Rect area = Expanded(s.bounds, margin);
    const int left = static_cast<int>(std::floor(area.left));
    const int top = static_cast<int>(std::floor(area.top));
    // The grid is at least 2 x 2, so the interpolation below always has a cell. Bounds 0..60 with
    // margin 2 give left -2 and width ceil(62) + 2 + 1 = 65 samples at pixel centres -1.5 .. 62.5.
    const int width = std::max(static_cast<int>(std::ceil(area.right)) - left + 1, 2);
    const int height = std::max(static_cast<int>(std::ceil(area.bottom)) - top + 1, 2);
    auto grid = std::make_shared<std::vector<float>>(static_cast<std::size_t>(width) *
                                                     static_cast<std::size_t>(height));
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            (*grid)[static_cast<std::size_t>(y * width + x)] = s.distance(
                {static_cast<float>(left + x) + 0.5f, static_cast<float>(top + y) + 0.5f});
        }
    }
    const Rect samples{static_cast<float>(left) + 0.5f, static_cast<float>(top) + 0.5f,
                       static_cast<float>(left + width - 1) + 0.5f,
                       static_cast<float>(top + height - 1) + 0.5f};
    // The baked figure keeps the source's bounds, not the grid's.
    return {[grid, samples, width, height](Vec2 p) {
                // Outside the grid: the edge sample plus the way out to p.
                const Vec2 q{std::clamp(p.x, samples.left, samples.right),
                             std::clamp(p.y, samples.top, samples.bottom)};
                const float fx = q.x - samples.left;
                const float fy = q.y - samples.top;
                // Capping at width - 2 keeps x0 + 1 inside the grid when q lies on the right edge.
                // There tx becomes 1 instead of indexing past the row.
                const int x0 = std::min(static_cast<int>(fx), width - 2);
                const int y0 = std::min(static_cast<int>(fy), height - 2);
                const float tx = fx - static_cast<float>(x0);
                const float ty = fy - static_cast<float>(y0);
                auto at = [&](int x, int y) {
                    return (*grid)[static_cast<std::size_t>(y * width + x)];
                };
                const float upper = at(x0, y0) + (at(x0 + 1, y0) - at(x0, y0)) * tx;
                const float lower = at(x0, y0 + 1) + (at(x0 + 1, y0 + 1) - at(x0, y0 + 1)) * tx;
                // This is a bilinear blend of the four surrounding samples. For p outside the
                // grid, the distance from the clamped point q to p is added.
                return upper + (lower - upper) * ty + Length(p - q);
            },
            s.bounds};
}

// Flat, gradient and bevel paints.
#include "tools/artgen/paint.h"

#include <utility>

Paint Solid(Color c) {
    return [c](Vec2) { return c; };
}

// Projects p onto the axis and divides by the squared length to get t. With p0 = (0, 0), p1 = (0,
// 10) and p = (3, 5), t = 50 / 100 = 0.5. The floor on len2 avoids dividing by zero when p0 equals
// p1.
Paint LinearGradient(Vec2 p0, Color c0, Vec2 p1, Color c1) {
    const Vec2 axis = p1 - p0;
    const float len2 = std::max(Dot(axis, axis), 1e-6f);
    return [=](Vec2 p) { return Mix(c0, c1, Clamp01(Dot(p - p0, axis) / len2)); };
}

Paint VerticalGradient(float y0, Color c0, float y1, Color c1) {
    return LinearGradient({0, y0}, c0, {0, y1}, c1);
}

Paint RadialGradient(Vec2 centre, float radius, Color inner, Color outer) {
    return [=](Vec2 p) { return Mix(inner, outer, Clamp01(Length(p - centre) / radius)); };
}

Paint Bevel(Shape shape, Paint inner, float width, float strength) {
    // The light comes from the upper left, since y points down.
    const Vec2 light = Normalized({-1, -1.3f});
    return
        [d = std::move(shape.distance), inner = std::move(inner), width, strength, light](Vec2 p) {
            const Color base = inner(p);
            // Depth is the distance inside the figure: positive within it, 0 on its edge.
            const float depth = -d(p);
            if (depth >= width) {
                return base;
            }
            constexpr float h = 0.75f;
            // Central differences of the distance, 0.75 pixels each way, give the outward normal.
            const Vec2 normal = Normalized(
                {d({p.x + h, p.y}) - d({p.x - h, p.y}), d({p.x, p.y + h}) - d({p.x, p.y - h})});
            const float facing = Dot(normal, light);
            // Rim is 1 at the edge and falls to 0 at the bevel width, so the shading fades from
            // full strength down to 35% of it.
            const float rim = 1 - Clamp01(depth / width);
            return Shade(base, facing * strength * (0.35f + 0.65f * rim));
        };
}

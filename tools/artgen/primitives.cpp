// Signed distances of the basic figures.
#include "tools/artgen/primitives.h"

#include <cmath>
#include <memory>
#include <numbers>
#include <utility>

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Clamps the projection onto the segment to its two ends. A zero-length segment measures from a
// alone.
float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
    const Vec2 ab = b - a;
    const float len2 = Dot(ab, ab);
    const float t = len2 > 0 ? Clamp01(Dot(p - a, ab) / len2) : 0;
    return Length(p - (a + ab * t));
}

// Each edge keeps its bounding box so that the distance loop can skip edges that cannot be nearer.
struct Edge {
    Vec2 a;
    Vec2 b;
    Rect box;
};

} // namespace

Shape Circle(Vec2 centre, float radius) {
    return {[centre, radius](Vec2 p) { return Length(p - centre) - radius; },
            Rect{centre.x - radius, centre.y - radius, centre.x + radius, centre.y + radius}};
}

Shape Ellipse(Vec2 centre, float radiusX, float radiusY) {
    // The ellipse is drawn as a 96-sided polygon, so its distance is measured to that polygon.
    constexpr int kSteps = 96;
    Contour points;
    for (int i = 0; i < kSteps; ++i) {
        const float t = 2 * kPi * static_cast<float>(i) / kSteps;
        points.push_back({centre.x + radiusX * std::cos(t), centre.y + radiusY * std::sin(t)});
    }
    return Polygon(std::move(points));
}

Shape Box(Rect r, float radius) {
    const Vec2 centre = r.Centre();
    // Half extents shrink by the corner radius, which is added back below as a rounded margin. For
    // (0, 0, 100, 50) with radius 10, half is (40, 15), and the centre gets distance -15 - 10 =
    // -25, the way to the nearest edge.
    const Vec2 half{r.Width() / 2 - radius, r.Height() / 2 - radius};
    return {[centre, half, radius](Vec2 p) {
                const Vec2 q{std::abs(p.x - centre.x) - half.x, std::abs(p.y - centre.y) - half.y};
                const Vec2 outside{std::max(q.x, 0.0f), std::max(q.y, 0.0f)};
                return Length(outside) + std::min(std::max(q.x, q.y), 0.0f) - radius;
            },
            r};
}

Shape Polygon(std::vector<Contour> contours) {
    // The edges are shared, so copies of the shape use one edge list.
    auto edges = std::make_shared<std::vector<Edge>>();
    Rect bounds;
    for (const Contour& c : contours) {
        for (std::size_t i = 0; i < c.size(); ++i) {
            const Vec2 a = c[i];
            // The modulo closes each contour from its last point back to its first.
            const Vec2 b = c[(i + 1) % c.size()];
            edges->push_back({a, b,
                              Rect{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x),
                                   std::max(a.y, b.y)}});
            // Bounds grow from the vertices, each taken as a tiny rectangle.
            bounds = Union(bounds, Rect{c[i].x, c[i].y, c[i].x + 0.001f, c[i].y + 0.001f});
        }
    }
    // Contours with no points give no figure at all.
    if (edges->empty()) {
        return Nothing();
    }
    return {[edges](Vec2 p) {
                float best = 1e6f;
                int winding = 0;
                for (const Edge& e : *edges) {
                    // An edge cannot be nearer than its bounding box.
                    if (DistanceOutside(e.box, p) < best) {
                        best = std::min(best, SegmentDistance(p, e.a, e.b));
                    }
                    // Side is the cross product: positive when p lies to the left of the edge in
                    // its direction.
                    const float side =
                        (e.b.x - e.a.x) * (p.y - e.a.y) - (p.x - e.a.x) * (e.b.y - e.a.y);
                    // Upward crossings with p to the left add one and downward crossings with p to
                    // the right take one away. The half-open test on y keeps a vertex from being
                    // counted twice.
                    if (e.a.y <= p.y && e.b.y > p.y && side > 0) {
                        ++winding;
                    } else if (e.a.y > p.y && e.b.y <= p.y && side < 0) {
                        --winding;
                    }
                }
                // A nonzero winding means p is inside, so the distance is negative there.
                return winding != 0 ? -best : best;
            },
            bounds};
}

Shape Polygon(Contour contour) {
    std::vector<Contour> contours;
    contours.push_back(std::move(contour));
    return Polygon(std::move(contours));
}

Shape RegularPolygon(Vec2 centre, float radius, int corners, float angle) {
    Contour points;
    for (int i = 0; i < corners; ++i) {
        // The corners are evenly spaced around the circle, starting at angle.
        const float t = angle + 2 * kPi * static_cast<float>(i) / static_cast<float>(corners);
        points.push_back({centre.x + radius * std::cos(t), centre.y + radius * std::sin(t)});
    }
    return Polygon(std::move(points));
}

Shape Star(Vec2 centre, float outer, float inner, int points, float angle) {
    Contour contour;
    // Vertices alternate between the outer and inner radius, pi/points apart; four points give
    // eight vertices 45 degrees apart.
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        const float t = angle + kPi * static_cast<float>(i) / static_cast<float>(points);
        contour.push_back({centre.x + r * std::cos(t), centre.y + r * std::sin(t)});
    }
    return Polygon(std::move(contour));
}

// The bounds are the segment's box grown by the radius on every side.
Shape Capsule(Vec2 a, Vec2 b, float radius) {
    const Rect bounds{std::min(a.x, b.x) - radius, std::min(a.y, b.y) - radius,
                      std::max(a.x, b.x) + radius, std::max(a.y, b.y) + radius};
    return {[a, b, radius](Vec2 p) { return SegmentDistance(p, a, b) - radius; }, bounds};
}

// Points, vectors and axis-aligned rectangles in pixel space (y grows downwards).
#pragma once

#include <algorithm>
#include <cmath>

struct Vec2 {
    float x = 0;
    float y = 0;
};

inline Vec2 operator+(Vec2 a, Vec2 b) {
    return {a.x + b.x, a.y + b.y};
}
inline Vec2 operator-(Vec2 a, Vec2 b) {
    return {a.x - b.x, a.y - b.y};
}
inline Vec2 operator*(Vec2 a, float s) {
    return {a.x * s, a.y * s};
}
inline float Dot(Vec2 a, Vec2 b) {
    return a.x * b.x + a.y * b.y;
}
inline float Length(Vec2 a) {
    return std::sqrt(Dot(a, a));
}

inline Vec2 Normalized(Vec2 a) {
    const float len = Length(a);
    // A zero vector comes back as zero instead of dividing by zero.
    return len > 0 ? a * (1 / len) : Vec2{};
}

// Rotates a by angle radians (clockwise on screen).
inline Vec2 Rotated(Vec2 a, float angle) {
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // With y down, angle π/2 turns (1, 0) into (0, 1), which points down the screen, hence
    // clockwise.
    return {a.x * c - a.y * s, a.x * s + a.y * c};
}

inline float Clamp01(float v) {
    return std::clamp(v, 0.0f, 1.0f);
}

struct Rect {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;

    float Width() const { return right - left; }
    float Height() const { return bottom - top; }
    // Zero-width and inverted rects both count as empty, such as those Intersection returns for
    // disjoint inputs.
    bool Empty() const { return right <= left || bottom <= top; }
    Vec2 Centre() const { return {(left + right) / 2, (top + bottom) / 2}; }
};

inline Rect Expanded(Rect r, float by) {
    return {r.left - by, r.top - by, r.right + by, r.bottom + by};
}

inline Rect Moved(Rect r, Vec2 d) {
    return {r.left + d.x, r.top + d.y, r.right + d.x, r.bottom + d.y};
}

// Empty inputs are ignored, so a default Rect{} can start a running union without pulling in the
// origin.
inline Rect Union(Rect a, Rect b) {
    if (a.Empty()) {
        return b;
    }
    if (b.Empty()) {
        return a;
    }
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

// There is no empty check here: disjoint inputs give right < left or bottom < top, which Empty()
// then reports.
inline Rect Intersection(Rect a, Rect b) {
    return {std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
            std::min(a.bottom, b.bottom)};
}

// Distance from p to the nearest point of r; 0 inside.
inline float DistanceOutside(Rect r, Vec2 p) {
    // Each axis takes whichever overshoot is positive, or 0 inside the span. For r 0..10 and p
    // (13, 14), dx = 3 and dy = 4 give 5.
    const float dx = std::max({r.left - p.x, 0.0f, p.x - r.right});
    const float dy = std::max({r.top - p.y, 0.0f, p.y - r.bottom});
    return std::sqrt(dx * dx + dy * dy);
}

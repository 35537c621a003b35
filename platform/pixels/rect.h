// Rectangle helpers the platform shares: equality, containment, overlap, bounds and area.
#pragma once

#include "platform/pixels/basic_types.h"

#include <algorithm>
#include <cstdint>
#include <span>

constexpr bool SameRect(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Whether every pixel of inner lies inside outer.
constexpr bool ContainsRect(const RECT& outer, const RECT& inner) {
    return outer.left <= inner.left && outer.top <= inner.top && outer.right >= inner.right &&
           outer.bottom >= inner.bottom;
}

// The pixels both hold; inverted (no area) when they share none.
constexpr RECT Intersection(const RECT& a, const RECT& b) {
    return RECT{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
                std::min(a.bottom, b.bottom)};
}

// Whether the two rectangles share a pixel.
constexpr bool Overlap(const RECT& a, const RECT& b) {
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

// The smallest rectangle holding both.
constexpr RECT Bounds(const RECT& a, const RECT& b) {
    return RECT{std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                std::max(a.bottom, b.bottom)};
}

// The smallest rectangle holding all of rects, which must not be empty.
constexpr RECT Bounds(std::span<const RECT> rects) {
    RECT all = rects.front();
    for (const RECT& rect : rects) {
        all = Bounds(all, rect);
    }
    return all;
}

// Pixels inside the rectangle; 0 when it is empty or inverted.
constexpr std::uint64_t RectArea(const RECT& rect) {
    return static_cast<std::uint64_t>(std::max<LONG>(rect.right - rect.left, 0)) *
           static_cast<std::uint64_t>(std::max<LONG>(rect.bottom - rect.top, 0));
}

// Figures described by signed distance (negative inside, in pixels), and ways to combine them.
#pragma once

#include <functional>
#include <vector>

#include "tools/artgen/vec2.h"

struct Shape {
    std::function<float(Vec2)> distance;
    // Everything inside the figure lies within these bounds.
    Rect bounds;
};

// A figure with no inside.
Shape Nothing();

// Share of the pixel around p that the figure covers, from its distance.
inline float CoverageAt(const Shape& s, Vec2 p) {
    return Clamp01(0.5f - s.distance(p));
}

Shape Unite(Shape a, Shape b);
Shape UniteAll(std::vector<Shape> parts);
Shape Intersect(Shape a, Shape b);
// The part of a outside b.
Shape Subtract(Shape a, Shape b);
// Grows the figure by amount pixels all round (shrinks it for negative amounts).
Shape Grow(Shape s, float amount);
Shape Move(Shape s, Vec2 offset);
// Rotates by angle radians and scales by factor, both about pivot.
Shape Turn(Shape s, Vec2 pivot, float angle, float factor = 1);
// The figure dragged along offset: the union of its copies moved 0..offset.
Shape Sweep(Shape s, Vec2 offset);
// Samples the distance once on a pixel grid around the figure and interpolates afterwards, to
// make costly figures cheap to use repeatedly.
Shape Bake(const Shape& s, float margin);

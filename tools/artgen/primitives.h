// Basic figures: circles, boxes, polygons, stars and strokes.
#pragma once

#include <vector>

#include "tools/artgen/shape.h"

using Contour = std::vector<Vec2>;

Shape Circle(Vec2 centre, float radius);
Shape Ellipse(Vec2 centre, float radiusX, float radiusY);
// A box with corners rounded by radius (0 for sharp corners).
Shape Box(Rect r, float radius = 0);
// Closed contours filled by the non-zero winding rule, so holes run against the outer contour.
Shape Polygon(std::vector<Contour> contours);
Shape Polygon(Contour contour);
// A regular polygon with its first corner at angle (radians, 0 pointing right).
Shape RegularPolygon(Vec2 centre, float radius, int corners, float angle);
// A star with the given number of points, alternating between outer and inner radius.
Shape Star(Vec2 centre, float outer, float inner, int points, float angle);
// A stroke from a to b with round ends.
Shape Capsule(Vec2 a, Vec2 b, float radius);

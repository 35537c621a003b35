// Colour sources that say which colour a figure has at each point: flat, gradients, relief.
#pragma once

#include <functional>

#include "tools/artgen/color.h"
#include "tools/artgen/shape.h"

using Paint = std::function<Color(Vec2)>;

Paint Solid(Color c);
// From c0 at p0 to c1 at p1, constant beyond both ends.
Paint LinearGradient(Vec2 p0, Color c0, Vec2 p1, Color c1);
Paint VerticalGradient(float y0, Color c0, float y1, Color c1);
Paint RadialGradient(Vec2 centre, float radius, Color inner, Color outer);
// The inner paint with a bevelled rim of the given width along the figure's edge, lit from the
// top left: rims facing the light brighten, the others darken, by up to strength.
Paint Bevel(Shape shape, Paint inner, float width, float strength);

// Painting figures onto a canvas with anti-aliased edges.
#pragma once

#include "tools/artgen/canvas.h"
#include "tools/artgen/paint.h"
#include "tools/artgen/shape.h"

// Blends paint over every pixel the figure covers, weighted by the covered share of the pixel.
void Fill(Canvas& canvas, const Shape& shape, const Paint& paint);
void Fill(Canvas& canvas, const Shape& shape, Color color);

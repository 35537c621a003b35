// The game's figure style: a dark outline, a bevelled face lit from the top left, a glossy
// highlight.
#pragma once

#include "tools/artgen/canvas.h"
#include "tools/artgen/paint.h"
#include "tools/artgen/palette.h"

struct Relief {
    Paint face;
    float outline = 2.5f;
    float bevel = 5;
    float strength = 0.5f;
    // Opacity of the highlight in the upper left of the figure; 0 for none.
    float gloss = 0.3f;
    Color outlineColor = kInk;
};

void DrawRelief(Canvas& canvas, const Shape& shape, const Relief& relief);

// The game's lettering style, shared by the font, button labels, titles and logos: a vertical
// colour fade, a soft bevel, a dark outline and an optional extruded side.
#pragma once

#include "tools/artgen/canvas.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/shape.h"

struct LetterStyle {
    Color top = kTextTop;
    Color bottom = kTextBottom;
    float outline = 2;
    float bevel = 1.5f;
    // Offset of the extruded side; none when zero.
    Vec2 extrude{};
    Color side = kGoldDark;
    // Rows over which the colour fades; the lettering's own height when both are 0.
    float fadeTop = 0;
    float fadeBottom = 0;
};

void DrawLettering(Canvas& canvas, const Shape& letters, const LetterStyle& style);

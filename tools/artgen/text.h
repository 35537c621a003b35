// Lines of text turned into one figure.
#pragma once

#include <string_view>

#include "tools/artgen/outline_font.h"

struct TextShape {
    Shape shape;
    // Distance from the first pen position to the pen after the last glyph.
    float width = 0;
};

// Lays text out on one baseline starting at origin, with tracking extra pixels after each glyph
// but the last. Characters the font lacks are left out.
TextShape LayoutText(const OutlineFont& font, std::string_view text, float size, Vec2 origin,
                     float tracking = 0);

// Lays text out centred on centre: horizontally by its width, vertically by its capitals.
TextShape CentredText(const OutlineFont& font, std::string_view text, float size, Vec2 centre,
                      float tracking = 0);

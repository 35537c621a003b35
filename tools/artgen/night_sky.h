// The starry night sky behind the intro, the credits and the menu.
#pragma once

#include <cstdint>

#include "tools/artgen/canvas.h"

// Covers the whole canvas: a deep blue to violet fade, soft nebulae and scattered stars; the
// seed chooses where they lie.
void PaintNightSky(Canvas& canvas, std::uint32_t seed);

// A glinting four-pointed star of the given radius, as in the sky.
void DrawGlint(Canvas& canvas, Vec2 centre, float radius);

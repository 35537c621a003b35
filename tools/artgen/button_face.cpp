// Button bodies, normal and highlighted.
#include "tools/artgen/button_face.h"

#include <algorithm>

#include "tools/artgen/fill.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/primitives.h"

// Layers go back to front: an ink outline, the bevelled gold rim, an ink seam, the gradient face
// and the gloss, so each later fill covers the middle of the one before it.
Shape DrawButtonFace(Canvas& canvas, Rect area, bool hot) {
    // Corner radius is about a third of the height, capped at 26: a 60-pixel area gives 19.2,
    // while a 100-pixel area would give 32 and is held at 26.
    const float radius = std::min(area.Height() * 0.32f, 26.0f);
    // Rim width stays between 3 and 6; a 40-pixel area gives 2.8, raised to 3.
    const float rim = std::clamp(area.Height() * 0.07f, 3.0f, 6.0f);
    const Shape outer = Box(Expanded(area, -2), radius);
    // The face sits one rim width inside the outer box, and its radius shrinks by the same amount
    // so the corners stay parallel, never below 2.
    const Shape face = Box(Expanded(area, -2 - rim), std::max(radius - rim, 2.0f));
    // The slightly rounder box over the whole area shows only as a thin ink border around the rim.
    Fill(canvas, Box(area, radius + 2), kInk);
    Fill(canvas, outer, Bevel(outer, Solid(hot ? kGoldLight : kGold), rim * 0.7f, 0.55f));
    // Growing the face by 1.2 pixels leaves a dark seam between rim and face once the face is
    // filled over it.
    Fill(canvas, Grow(face, 1.2f), kInk);
    const Rect f = face.bounds;
    const Color top = hot ? kButtonHotTop : kButtonTop;
    const Color bottom = hot ? kButtonHotBottom : kButtonBottom;
    Fill(canvas, face, Bevel(face, VerticalGradient(f.top, top, f.bottom, bottom), rim, 0.4f));
    // Gloss over the upper half.
    const Shape gloss = Intersect(Grow(face, -rim * 0.6f),
                                  Box({f.left, f.top, f.right, f.top + f.Height() * 0.45f}));
    Fill(canvas, gloss,
         VerticalGradient(f.top, Color{1, 1, 1, hot ? 0.45f : 0.3f}, f.top + f.Height() * 0.45f,
                          Color{1, 1, 1, 0.05f}));
    // The face is returned rather than the outer box, so labels centre on the blue part.
    return face;
}

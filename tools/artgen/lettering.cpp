// Faded, bevelled, outlined and extruded lettering.
#include "tools/artgen/lettering.h"

#include "tools/artgen/fill.h"
#include "tools/artgen/paint.h"

// Paints in layers, each over the last: the dark outline first, then the extruded side if any,
// then the faded and bevelled face on top, so each layer covers the inner part of the one before
// it.
void DrawLettering(Canvas& canvas, const Shape& letters, const LetterStyle& style) {
    const Shape baked = Bake(letters, style.outline + 2);
    // Extrusion is on when either component of the offset is nonzero.
    const bool extruded = style.extrude.x != 0 || style.extrude.y != 0;
    const Shape body = extruded ? Bake(Sweep(baked, style.extrude), style.outline + 2) : baked;
    // The ink is grown by the outline width around the whole body, side included, so one outline
    // surrounds face and side together.
    Fill(canvas, Grow(body, style.outline), kInk);
    if (extruded) {
        const Rect b = body.bounds;
        // The side runs from the side colour at the body's top to a darker shade of it at its
        // bottom.
        Fill(canvas, body,
             VerticalGradient(b.top, style.side, b.bottom, Shade(style.side, -0.45f)));
        // A half-width ink line around the face keeps it apart from the side.
        Fill(canvas, Grow(baked, style.outline * 0.5f), kInk);
    }
    // With both fade rows at zero, the fade spans the letters' own bounds, so every string gets
    // its full top-to-bottom fade.
    const bool ownFade = style.fadeTop == 0 && style.fadeBottom == 0;
    const float fadeTop = ownFade ? letters.bounds.top : style.fadeTop;
    const float fadeBottom = ownFade ? letters.bounds.bottom : style.fadeBottom;
    Fill(canvas, baked,
         Bevel(baked, VerticalGradient(fadeTop, style.top, fadeBottom, style.bottom), style.bevel,
               0.45f));
}

// Gold-framed panels.
#include "tools/artgen/panel_frame.h"

#include "tools/artgen/fill.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/primitives.h"

void DrawPanelFrame(Canvas& canvas, Rect area) {
    const Shape outer = Box(Expanded(area, -2), 11);
    const Shape inner = Box(Expanded(area, -10), 5);
    Fill(canvas, Box(area, 13), kInk);
    Fill(canvas, outer, Bevel(outer, Solid(kGold), 4, 0.55f));
    Fill(canvas, Grow(inner, 1.5f), kInk);
    // A negative strength lights the inside from below: it looks recessed.
    Fill(canvas, inner, Bevel(inner, Solid(kPanel), 4, -0.45f));
}

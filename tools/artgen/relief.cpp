// Outlined, bevelled and glossed figures.
#include "tools/artgen/relief.h"

#include <cmath>

#include "tools/artgen/fill.h"
#include "tools/artgen/primitives.h"

// Draws up to three layers, each over the last: the outline as the figure grown by outline pixels,
// then the bevelled face, then the highlight. An outline or gloss of 0 or less skips that layer.
void DrawRelief(Canvas& canvas, const Shape& shape, const Relief& relief) {
    if (relief.outline > 0) {
        Fill(canvas, Grow(shape, relief.outline), relief.outlineColor);
    }
    Fill(canvas, shape, Bevel(shape, relief.face, relief.bevel, relief.strength));
    if (relief.gloss > 0) {
        const Rect b = shape.bounds;
        // The highlight sits 40% across and 28% down the bounds. For bounds 0..60 that puts its
        // centre at (24, 16.8), with radii 18 and 9.
        const Vec2 centre{b.left + b.Width() * 0.4f, b.top + b.Height() * 0.28f};
        const Vec2 radii{b.Width() * 0.3f, b.Height() * 0.15f};
        constexpr float kTilt = -0.45f;
        const Shape spot = Turn(Ellipse(centre, radii.x, radii.y), centre, kTilt);
        // The highlight fades out toward its rim.
        const float gloss = relief.gloss;
        const Paint fade = [centre, radii, gloss](Vec2 p) {
            // Undoing the tilt puts q on the ellipse's own axes, so r is 1 on the rim. Alpha
            // therefore falls from gloss at the centre to 0 at the rim.
            const Vec2 q = Rotated(p - centre, -kTilt);
            const float r =
                std::sqrt((q.x * q.x) / (radii.x * radii.x) + (q.y * q.y) / (radii.y * radii.y));
            return Color{1, 1, 1, gloss * std::sqrt(1 - Clamp01(r))};
        };
        // The spot is cut to the figure shrunk by 0.8 of the bevel, which keeps the shine off the
        // bevelled rim.
        Fill(canvas, Intersect(Grow(shape, -relief.bevel * 0.8f), spot), fade);
    }
}

// Wall, pad, glue and block cells.
#include "tools/artgen/terrain.h"

#include <cstdint>

#include "tools/artgen/fill.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/primitives.h"
#include "tools/artgen/relief.h"

namespace {

constexpr Color kMortar = Rgb(34, 32, 50);
constexpr Color kBrick = Rgb(122, 128, 156);

// The tone hashes the brick's unclipped corner and the seed, so the two halves of a brick shared
// by neighbouring cells match. The brick at x - 29 in one cell is the brick at 31 in the cell 60
// pixels to its left.
void DrawBrick(Canvas& canvas, Rect r, Rect clip, std::uint32_t seed) {
    const float tone =
        (Hash(static_cast<int>(r.left), static_cast<int>(r.top), seed) - 0.5f) * 0.22f;
    const Color base = Shade(kBrick, tone);
    const Shape brick = Intersect(Box(r, 2.5f), Box(clip));
    const Paint mottled = [base, seed](Vec2 p) {
        const float n = ValueNoise(p, 5, seed) * 0.6f + ValueNoise(p, 2, seed + 7) * 0.4f;
        return Shade(base, (n - 0.5f) * 0.22f);
    };
    // The bevel is computed on the whole brick while only the clipped part is filled. An edge cut
    // off at the cell border is therefore left unbevelled and joins its other half.
    Fill(canvas, brick, Bevel(Box(r, 2.5f), mottled, 3.5f, 0.5f));
}

} // namespace

void DrawWall(Canvas& canvas, Vec2 topLeft, int variant) {
    const Rect cell{topLeft.x, topLeft.y, topLeft.x + 60, topLeft.y + 60};
    Fill(canvas, Box(cell), kMortar);
    // Seeds are 11 for variant 0 and 112 for variant 1.
    const auto seed = static_cast<std::uint32_t>(11 + variant * 101);
    const float x = topLeft.x;
    const float y = topLeft.y;
    // The top row is one full brick with 1 pixel of mortar each side, which gives 2-pixel joints
    // between cells. The bottom row has two bricks centred on the cell's side edges, so the
    // courses are offset by half a brick.
    DrawBrick(canvas, {x + 1, y + 1, x + 59, y + 29}, cell, seed);
    DrawBrick(canvas, {x - 29, y + 31, x + 29, y + 59}, cell, seed);
    DrawBrick(canvas, {x + 31, y + 31, x + 89, y + 59}, cell, seed);
}

void DrawPad(Canvas& canvas, Vec2 topLeft) {
    const float x = topLeft.x;
    const float y = topLeft.y;
    const Rect cell{x, y, x + 60, y + 60};
    const Shape body = Box(Expanded(cell, -1), 3);
    // Ink under the body, which is inset by 1 pixel, leaves a dark rim that separates adjacent
    // pads.
    Fill(canvas, Box(cell), kInk);
    Fill(canvas, body,
         Bevel(body, VerticalGradient(y, Rgb(112, 120, 146), y + 60, Rgb(58, 62, 84)), 4, 0.55f));
    // Rivets in the corners.
    for (const Vec2 c : {Vec2{8, 52}, Vec2{52, 52}}) {
        Relief rivet;
        rivet.face = Solid(Rgb(150, 156, 178));
        rivet.outline = 1;
        rivet.bevel = 2;
        rivet.gloss = 0;
        DrawRelief(canvas, Circle(topLeft + c, 2.5f), rivet);
    }
    // The glowing plate a piece stands on, with an emitter below it.
    Relief plate;
    plate.face = RadialGradient({x + 30, y + 9}, 26, Rgb(240, 255, 255), kBeam);
    plate.outline = 1.5f;
    plate.bevel = 2.5f;
    plate.gloss = 0;
    DrawRelief(canvas, Box({x + 5, y + 4, x + 55, y + 14}, 4), plate);
    // The emitter ring runs between radii 8 and 13 around (30, 36), with a beam-coloured core of
    // radius 4.
    const Shape ring = Subtract(Circle({x + 30, y + 36}, 13), Circle({x + 30, y + 36}, 8));
    Fill(canvas, Grow(ring, 1.5f), kInk);
    Fill(canvas, ring, RadialGradient({x + 30, y + 36}, 14, Rgb(220, 255, 255), kBeam));
    Fill(canvas, Circle({x + 30, y + 36}, 4), kBeam);
}

void DrawGlue(Canvas& canvas, Vec2 topLeft) {
    // The glue is drawn over the variant-0 wall.
    DrawWall(canvas, topLeft, 0);
    const float x = topLeft.x;
    const float y = topLeft.y;
    // A strip along the cell's top with three drips of different lengths; the last one ends in a
    // drop below it.
    const Shape glue = UniteAll({
        Box({x, y, x + 60, y + 18}),
        Capsule({x + 11, y + 16}, {x + 11, y + 33}, 5.5f),
        Capsule({x + 29, y + 16}, {x + 29, y + 24}, 6),
        Capsule({x + 46, y + 16}, {x + 46, y + 44}, 5),
        Circle({x + 46, y + 50}, 3),
    });
    const Shape clipped = Intersect(glue, Box({x, y, x + 60, y + 60}));
    // The dark rim is the glue grown by 1.5 and cut to the cell. It is drawn first so the face
    // covers all of it but the edge.
    Fill(canvas, Intersect(Grow(glue, 1.5f), Box({x, y, x + 60, y + 60})), Rgb(20, 70, 24));
    Fill(canvas, clipped,
         Bevel(glue, VerticalGradient(y, Rgb(170, 246, 90), y + 50, Rgb(60, 170, 40)), 4, 0.55f));
    // Bubbles and shine.
    Fill(canvas, Subtract(Circle({x + 20, y + 9}, 3.5f), Circle({x + 20, y + 9}, 2)),
         Rgb(220, 255, 190));
    Fill(canvas, Circle({x + 39, y + 7}, 2), Rgb(220, 255, 190));
    Fill(canvas, Capsule({x + 44, y + 22}, {x + 44, y + 34}, 1.2f), Rgb(210, 255, 170, 0.8f));
}

void DrawBlock(Canvas& canvas, Vec2 topLeft) {
    const float x = topLeft.x;
    const float y = topLeft.y;
    const Rect outer{x + 2.5f, y + 2.5f, x + 57.5f, y + 57.5f};
    const Paint wood = [](Vec2 p) {
        // The noise squeezes x to a quarter and stretches y 2.5 times, so its features are ten
        // times longer across than down.
        const float grain = ValueNoise({p.x * 0.25f, p.y * 2.5f}, 2, 5);
        return Shade(Rgb(186, 128, 66), (grain - 0.5f) * 0.3f);
    };
    Relief crate;
    crate.face = wood;
    crate.outline = 2.5f;
    crate.bevel = 3;
    crate.gloss = 0;
    DrawRelief(canvas, Box(outer, 3), crate);
    // Planks between the frame boards.
    const Rect inner = Expanded(outer, -8);
    Fill(canvas, Box(inner), Rgb(112, 70, 32));
    for (int i = 0; i < 3; ++i) {
        // Three planks 12 tall with 1-pixel gaps start at 11.5, 24.5 and 37.5. The last ends at
        // 49.5, exactly the inner bottom.
        const float top = inner.top + 1 + static_cast<float>(i) * 13;
        const Shape plank = Box({inner.left, top, inner.right, top + 12});
        Fill(canvas, plank, Bevel(plank, wood, 2, 0.35f));
    }
    // The diagonal brace.
    const Shape brace =
        Intersect(Capsule({inner.left, inner.bottom}, {inner.right, inner.top}, 5), Box(inner));
    Fill(canvas, Grow(brace, 1), Rgb(90, 52, 22));
    Fill(canvas, brace, Bevel(brace, wood, 2.5f, 0.45f));
    for (const Vec2 c :
         {Vec2{6.5f, 6.5f}, Vec2{53.5f, 6.5f}, Vec2{6.5f, 53.5f}, Vec2{53.5f, 53.5f}}) {
        Fill(canvas, Circle(topLeft + c, 1.8f), Rgb(60, 44, 40));
        // A smaller light dot set up and to the left on each nail head acts as its shine.
        Fill(canvas, Circle(topLeft + c - Vec2{0.5f, 0.5f}, 0.8f), Rgb(200, 190, 180));
    }
}

// The mouse pointers: the arrow, the in-game hand and the busy arrow with an hourglass. Each
// has its hot spot, the tip, at the top-left pixel.
#include "tools/artgen/art_families.h"
#include "tools/artgen/fill.h"
#include "tools/artgen/primitives.h"
#include "tools/artgen/relief.h"
#include "tools/artgen/sprite_sheet.h"

namespace {

constexpr int kPointerSize = kSheetCursor.frameWidth;

Relief PointerStyle(Color top, Color bottom) {
    Relief style;
    style.face = VerticalGradient(0, top, 28, bottom);
    style.outline = 1.8f;
    style.bevel = 2.5f;
    style.strength = 0.35f;
    style.gloss = 0;
    return style;
}

// The classic arrow with its tip at (1, 1), scaled by factor about the tip.
Shape ArrowShape(float factor) {
    const Shape arrow = Polygon(Contour{
        {1, 1}, {1, 21}, {5.8f, 16.6f}, {9.4f, 24.6f}, {13, 23}, {9.6f, 15.2f}, {15.6f, 15.2f}});
    return Turn(arrow, {1, 1}, 0, factor);
}

// A gloved hand pointing up, its fingertip at (0, 0) before it is turned into place.
Shape HandShape() {
    return UniteAll({
        Capsule({0, 3.2f}, {0, 15}, 3.2f),
        Box({-3.2f, 12, 13.5f, 26}, 4.5f),
        Circle({5.3f, 13.5f}, 3),
        Circle({9.2f, 14.3f}, 2.9f),
        Circle({12.2f, 16}, 2.6f),
        Capsule({-3, 19}, {-5.5f, 15.5f}, 2.6f),
    });
}

bool WritePointer(const ArtContext& art, const SheetSpec& spec, const Canvas& picture) {
    SpriteSheet sheet(spec, 1);
    sheet.Add(picture, kInk);
    return sheet.Write(art.runDir);
}

} // namespace

bool WritePointers(const ArtContext& art) {
    Canvas arrow(kPointerSize, kPointerSize);
    DrawRelief(arrow, ArrowShape(1.15f), PointerStyle(Rgb(255, 255, 255), Rgb(255, 226, 140)));

    Canvas hand(kPointerSize, kPointerSize);
    const Shape glove = Move(Turn(HandShape(), {0, 0}, -0.6f, 0.95f), {1.5f, 1.5f});
    DrawRelief(hand, glove, PointerStyle(Rgb(255, 255, 255), Rgb(214, 222, 240)));
    const Shape cuff = Move(Turn(Box({-3, 24.5f, 13, 30}, 2), {0, 0}, -0.6f, 0.95f), {1.5f, 1.5f});
    DrawRelief(hand, cuff, PointerStyle(kButtonTop, kButtonBottom));

    Canvas wait(kPointerSize, kPointerSize);
    DrawRelief(wait, ArrowShape(0.9f), PointerStyle(Rgb(255, 255, 255), Rgb(255, 226, 140)));
    const Shape glass =
        Polygon(Contour{{16, 14}, {28, 14}, {23.2f, 21.5f}, {28, 29}, {16, 29}, {20.8f, 21.5f}});
    Fill(wait, Grow(glass, 1.5f), kInk);
    Fill(wait, glass, Rgb(200, 236, 255));
    Fill(wait, Polygon(Contour{{18.5f, 16}, {25.5f, 16}, {22, 20.5f}}), kGold);
    Fill(wait, Polygon(Contour{{22, 24}, {26, 28}, {18, 28}}), kGold);
    for (const float y : {12.5f, 30.0f}) {
        const Shape cap = Box({14.5f, y - 1.5f, 29.5f, y + 1.5f}, 1.2f);
        Fill(wait, Grow(cap, 1.2f), kInk);
        Fill(wait, cap, kGoldDark);
    }

    return WritePointer(art, kSheetCursor, arrow) && WritePointer(art, kSheetGameCursor, hand) &&
           WritePointer(art, kSheetWait, wait);
}

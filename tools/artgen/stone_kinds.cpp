// Figures and colours of the sixteen stones.
#include "tools/artgen/stone_kinds.h"

#include <cmath>
#include <numbers>
#include <utility>

#include "tools/artgen/primitives.h"
#include "tools/artgen/relief.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The centre of the 60 x 60 cell around which most figures are drawn.
constexpr Vec2 kMid{30, 30};

// The classic heart curve, traced as one polygon so that its bevel has no seams.
Shape Heart() {
    constexpr int kSteps = 96;
    constexpr float kScale = 1.38f;
    Contour c;
    for (int i = 0; i < kSteps; ++i) {
        const float t = 2 * kPi * static_cast<float>(i) / kSteps;
        const float s = std::sin(t);
        const float x = 16 * s * s * s;
        // The curve's y is negated because screen y grows downwards. At t = π the point is the
        // tip: y = -(-13 - 5 + 2 - 1) = 17, which becomes 27 + 17 × 1.38 = 50.5.
        const float y =
            -(13 * std::cos(t) - 5 * std::cos(2 * t) - 2 * std::cos(3 * t) - std::cos(4 * t));
        c.push_back({30 + x * kScale, 27 + y * kScale});
    }
    // Growing by 1.5 fattens the outline and rounds the polygon's corners.
    return Grow(Polygon(std::move(c)), 1.5f);
}

Shape Flower() {
    return UniteAll({Circle({19, 30}, 11), Circle({41, 30}, 11), Circle({30, 19}, 11),
                     Circle({30, 41}, 11), Circle(kMid, 12)});
}

Shape Drop() {
    // At y 30 the circle reaches √(14.5² − 7²) ≈ 12.7 either side of x 30. That matches the
    // triangle's base at 30 ± 12.6, so the join shows no notch.
    return Grow(Unite(Circle({30, 37}, 14.5f), Polygon(Contour{{30, 8}, {42.6f, 30}, {17.4f, 30}})),
                1.5f);
}

Shape Hourglass() {
    // Traced as top bar, waist at x 26..34 on y 30, then bottom bar; both halves are mirror
    // images.
    return Grow(Polygon(Contour{{11, 9},
                                {49, 9},
                                {49, 13},
                                {34, 30},
                                {49, 47},
                                {49, 51},
                                {11, 51},
                                {11, 47},
                                {26, 30},
                                {11, 13}}),
                2.5f);
}

Shape ShieldShape() {
    Contour c{{10, 9}, {50, 9}, {50, 28}};
    // The pointed bottom: two curves meeting at (30, 52).
    for (int i = 1; i <= 8; ++i) {
        const float t = static_cast<float>(i) / 8;
        const float u = 1 - t;
        c.push_back(Vec2{50, 28} * (u * u) + Vec2{49, 44} * (2 * u * t) + Vec2{30, 52} * (t * t));
    }
    for (int i = 1; i < 8; ++i) {
        const float t = static_cast<float>(i) / 8;
        const float u = 1 - t;
        c.push_back(Vec2{30, 52} * (u * u) + Vec2{11, 44} * (2 * u * t) + Vec2{10, 28} * (t * t));
    }
    // Ends the second curve at t = 1, the point its loop stops short of.
    c.push_back({10, 28});
    return Grow(Polygon(std::move(c)), 2);
}

// The default case serves kind 15, a ring of radius 24 with a hole of 9.
Shape StoneShape(int kind) {
    switch (kind) {
    case 0:
        return Circle(kMid, 23);
    case 1:
        return Box({8, 8, 52, 52}, 8);
    case 2:
        return Grow(Polygon(Contour{{30, 10}, {50, 47}, {10, 47}}), 4);
    case 3:
        return Grow(Polygon(Contour{{30, 8}, {52, 30}, {30, 52}, {8, 30}}), 2.5f);
    case 4:
        return Grow(Star({30, 32}, 25, 11, 5, -kPi / 2), 1.5f);
    case 5:
        return Heart();
    case 6:
        return Grow(RegularPolygon(kMid, 22, 6, 0), 2);
    case 7:
        return Grow(Unite(Box({23.5f, 8.5f, 36.5f, 51.5f}), Box({8.5f, 23.5f, 51.5f, 36.5f})),
                    2.5f);
    case 8:
        // A crescent: the disc less an offset disc toward the upper right.
        return Subtract(Circle(kMid, 24), Circle({40, 22}, 19));
    case 9:
        return Flower();
    case 10:
        return Drop();
    case 11:
        return Hourglass();
    case 12:
        return Grow(Star(kMid, 26, 8, 4, -kPi / 2), 1.5f);
    case 13:
        return Grow(RegularPolygon({30, 31.5f}, 22, 5, -kPi / 2), 2.5f);
    case 14:
        return ShieldShape();
    default:
        return Subtract(Circle(kMid, 24), Circle(kMid, 9));
    }
}

// Indexed by kind in the same order as the cases of StoneShape.
constexpr Color kStoneColors[kStoneKinds] = {
    Rgb(226, 48, 54),  Rgb(48, 104, 236),  Rgb(252, 214, 44), Rgb(42, 186, 78),
    Rgb(250, 132, 30), Rgb(250, 120, 178), Rgb(38, 212, 232), Rgb(232, 236, 244),
    Rgb(150, 86, 232), Rgb(168, 232, 52),  Rgb(24, 160, 150), Rgb(226, 196, 140),
    Rgb(226, 64, 208), Rgb(150, 92, 50),   Rgb(150, 28, 64),  Rgb(74, 80, 96),
};

} // namespace

void DrawStone(Canvas& canvas, int kind, Vec2 topLeft, float scale) {
    const Color base = kStoneColors[kind % kStoneKinds];
    Shape figure = StoneShape(kind % kStoneKinds);
    // Scaling about the origin before the move keeps the cell's top-left corner at topLeft. A
    // scale of 2 maps the cell 0..60 to 0..120.
    if (scale != 1) {
        figure = Turn(std::move(figure), {0, 0}, 0, scale);
    }
    const Shape shape = Move(std::move(figure), topLeft);
    const Rect b = shape.bounds;
    Relief relief;
    // The gradient spans the moved figure's own bounds, lightened 0.22 at the top and darkened
    // 0.18 at the bottom.
    relief.face = VerticalGradient(b.top, Shade(base, 0.22f), b.bottom, Shade(base, -0.18f));
    // The bevel scales with the figure, so an enlarged stone keeps the same look.
    relief.bevel = 5 * scale;
    relief.strength = 0.55f;
    relief.gloss = 0.55f;
    DrawRelief(canvas, shape, relief);
}

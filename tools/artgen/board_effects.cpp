// The resting-place marker and the 15-frame animations drawn over cells: vanishing, beaming
// out and beaming in.
#include <cmath>
#include <numbers>

#include "tools/artgen/art_families.h"
#include "tools/artgen/fill.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/primitives.h"
#include "tools/artgen/relief.h"
#include "tools/artgen/sprite_sheet.h"
#include "tools/artgen/stone_kinds.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kAnimationFrames = kSheetDelete.frames;
constexpr Vec2 kMid{30, 30};

// Frame 2, the keys' cell cursor: four thick amber corner brackets with a dark outline, drawn
// over the cell, so that they show on light and dark stones alike and differ in colour and shape
// from the green resting frame and the lit hint tile.
void AddKeyCursor(SpriteSheet& sheet) {
    Canvas cursor(kCellSize, kCellSize);
    const Shape ring = Subtract(Box({1, 1, 59, 59}, 6), Box({9, 9, 51, 51}, 2));
    const Shape sides = Unite(Box({20, 0, 40, 60}), Box({0, 20, 60, 40}));
    Relief relief;
    relief.face = VerticalGradient(1, Rgb(255, 244, 150), 59, Rgb(255, 150, 20));
    relief.outline = 2;
    relief.bevel = 2;
    relief.gloss = 0;
    DrawRelief(cursor, Subtract(ring, sides), relief);
    sheet.Add(cursor, kInk);
}

// Frame 0 marks where a carried piece comes to rest: a green frame drawn over the cell. Frame 1
// marks the hint's piece and its resting place: a lit green tile drawn under the cell's piece,
// so it shows around a stone without touching its outline and fills an empty cell.
bool WriteHollow(const ArtContext& art) {
    SpriteSheet sheet(kSheetHollowGreen, kSheetHollowGreen.frames);
    Canvas marker(kCellSize, kCellSize);
    const Shape frame = Subtract(Box({4, 4, 56, 56}, 9), Box({10, 10, 50, 50}, 4));
    Relief relief;
    relief.face = VerticalGradient(4, Rgb(170, 255, 150), 56, Rgb(40, 190, 70));
    relief.outline = 2;
    relief.bevel = 2.5f;
    relief.gloss = 0;
    DrawRelief(marker, frame, relief);
    sheet.Add(marker, kInk);

    Canvas tile(kCellSize, kCellSize);
    const Shape lit = Box({2, 2, 58, 58}, 8);
    relief.face = RadialGradient(kMid, 40, Rgb(150, 250, 140), Rgb(30, 170, 70));
    relief.outline = 1.5f;
    relief.bevel = 4;
    DrawRelief(tile, lit, relief);
    sheet.Add(tile, kInk);
    AddKeyCursor(sheet);
    return sheet.Write(art.runDir);
}

// A burst of light that swells over the stone and hides it, then flickers with sparkles until
// the stone is gone.
void DrawVanish(Canvas& cell, int frame) {
    const float t = static_cast<float>(frame) / (kAnimationFrames - 1);
    const float outer = 8 + 21 * Clamp01(t / 0.5f);
    const float spin = t * kPi * 0.5f;
    const Shape burst = Grow(Star(kMid, outer, outer * 0.66f, 8, spin), 1);
    Fill(cell, Grow(burst, 1.5f), Rgb(130, 64, 16));
    Fill(cell, burst, RadialGradient(kMid, outer, Rgb(255, 255, 236), Rgb(255, 184, 50)));
    Fill(cell, Circle(kMid, outer * 0.5f),
         RadialGradient(kMid, outer * 0.5f, Color{1, 1, 1, 1}, Rgb(255, 244, 190)));
    if (t > 0.45f) {
        for (int i = frame % 2; i < 8; i += 2) {
            const float a = spin + static_cast<float>(i) * kPi / 4;
            const Vec2 at = kMid + Rotated({outer * 0.55f, 0}, a);
            const Shape sparkle = Star(at, 6, 1.6f, 4, 0);
            Fill(cell, Grow(sparkle, 1), Rgb(255, 200, 80));
            Fill(cell, sparkle, Color{1, 1, 1, 1});
        }
    }
}

// Teleport light over a cell, between two rails: a solid column of light fills the cell from
// the bottom up to the share given by cover; above it faint scan lines flicker, and sparkles
// ride on the column's top edge.
void DrawBeam(Canvas& cell, float cover, int frame) {
    const float left = 4;
    const float right = 56;
    const Paint light = [](Vec2 p) {
        return Mix(Color{1, 1, 1, 1}, kBeam, Clamp01(std::abs(p.x - 30) / 26));
    };
    const float top = 60 * (1 - cover);
    for (int line = frame % 3; line * 6 < 60; line += 3) {
        const float y = static_cast<float>(line * 6) + 2;
        if (y + 1 < top) {
            Fill(cell, Box({left, y, right, y + 1}), kBeam);
        }
    }
    if (cover > 0) {
        Fill(cell, Box({left, top, right, 60}), light);
        Fill(cell, Box({left, top, right, std::min(top + 2, 60.0f)}), Color{1, 1, 1, 1});
    }
    for (const float x : {left, right}) {
        Fill(cell, Box({x - 2, 0, x + 2, 60}), kInk);
        Fill(cell, Box({x - 1, 0, x + 1, 60}), kBeam);
    }
    if (cover > 0 && cover < 1) {
        for (int i = 0; i < 3; ++i) {
            const float x = 14 + static_cast<float>(i) * 16 + Hash(frame, i, 3) * 6;
            const Shape sparkle = Star({x, top}, 5, 1.3f, 4, 0);
            Fill(cell, Grow(sparkle, 1), Shade(kBeam, -0.5f));
            Fill(cell, sparkle, Color{1, 1, 1, 1});
        }
    }
}

bool WriteVanish(const ArtContext& art) {
    SpriteSheet sheet(kSheetDelete, 5);
    for (int frame = 0; frame < kAnimationFrames; ++frame) {
        Canvas cell(kCellSize, kCellSize);
        DrawVanish(cell, frame);
        sheet.Add(cell, kInk);
    }
    return sheet.Write(art.runDir);
}

bool WriteBeams(const ArtContext& art) {
    SpriteSheet out(kSheetBeamOut, 5);
    SpriteSheet in(kSheetBeamIn, 5);
    for (int frame = 0; frame < kAnimationFrames; ++frame) {
        const float t = static_cast<float>(frame) / (kAnimationFrames - 1);
        Canvas leaving(kCellSize, kCellSize);
        // The light rises over the leaving piece and sinks off the arriving one.
        DrawBeam(leaving, t, frame);
        out.Add(leaving, kInk);
        Canvas arriving(kCellSize, kCellSize);
        DrawBeam(arriving, 1 - t, frame);
        in.Add(arriving, kInk);
    }
    return out.Write(art.runDir) && in.Write(art.runDir);
}

} // namespace

bool WriteBoardEffects(const ArtContext& art) {
    return WriteHollow(art) && WriteVanish(art) && WriteBeams(art);
}

// Sky gradient, nebulae and stars.
#include "tools/artgen/night_sky.h"

#include <numbers>

#include "tools/artgen/fill.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/palette.h"
#include "tools/artgen/primitives.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
// The star grid's cell size in pixels; each cell holds at most one star.
constexpr int kStarCell = 22;

} // namespace

void PaintNightSky(Canvas& canvas, std::uint32_t seed) {
    const auto w = static_cast<float>(canvas.Width());
    const auto h = static_cast<float>(canvas.Height());
    const Shape all = Box({0, 0, w, h});
    Fill(canvas, all, VerticalGradient(0, kSkyTop, h, kSkyBottom));
    // Nebulae: broad, faint clouds whose edges are broken up by noise.
    const Vec2 clouds[] = {{w * 0.22f, h * 0.3f}, {w * 0.78f, h * 0.62f}, {w * 0.55f, h * 0.12f}};
    const Color tints[] = {Rgb(120, 60, 190), Rgb(40, 110, 200), Rgb(170, 60, 140)};
    for (int i = 0; i < 3; ++i) {
        const Vec2 c = clouds[i];
        const Color tint = tints[i];
        // The clouds share one radius, about 328 pixels on a 1024-wide canvas.
        const float radius = w * 0.32f;
        Fill(canvas, Circle(c, radius), [c, tint, radius, seed, i](Vec2 p) {
            // Falloff is 1 at the cloud's centre and 0 at its radius; it is squared below, so the
            // edges fade softly.
            const float falloff = 1 - Clamp01(Length(p - c) / radius);
            // Two noise layers: coarse 60-pixel features weighted 0.7 and fine 17-pixel detail
            // weighted 0.3. The fine layer's seed is the same for all three clouds.
            const float n = ValueNoise(p, 60, seed + static_cast<std::uint32_t>(i)) * 0.7f +
                            ValueNoise(p, 17, seed + 9) * 0.3f;
            return WithAlpha(tint, falloff * falloff * n * 0.45f);
        });
    }
    // The loops cover every cell that starts inside the canvas; for a height of 768 that is rows 0
    // to 34, since 35 × 22 = 770.
    for (int cy = 0; cy * kStarCell < canvas.Height(); ++cy) {
        for (int cx = 0; cx * kStarCell < canvas.Width(); ++cx) {
            // Cells whose hash exceeds 0.45 stay empty, so about 45% of cells get a star.
            if (Hash(cx, cy, seed) > 0.45f) {
                continue;
            }
            // The star is jittered anywhere within its cell by two more hashes of the same cell.
            const Vec2 at{(static_cast<float>(cx) + Hash(cx, cy, seed + 1)) * kStarCell,
                          (static_cast<float>(cy) + Hash(cx, cy, seed + 2)) * kStarCell};
            const float size = Hash(cx, cy, seed + 3);
            const float bright = 0.35f + 0.65f * Hash(cx, cy, seed + 4);
            const Color c = Mix(Rgb(170, 190, 255), Rgb(255, 240, 210), Hash(cx, cy, seed + 5));
            // Only about 3% of stars, those with size above 0.97, become glints of radius 5 to 8;
            // the rest are dots of radius 0.5 to about 1.4.
            if (size > 0.97f) {
                DrawGlint(canvas, at, 5 + 3 * Hash(cx, cy, seed + 6));
            } else {
                Fill(canvas, Circle(at, 0.5f + size * 0.9f), WithAlpha(c, bright));
            }
        }
    }
}

// A faint halo out to 0.7 of the radius fades to transparent, then two four-pointed stars lie over
// it: the large one with a point straight up, the half-size one turned 45 degrees.
void DrawGlint(Canvas& canvas, Vec2 centre, float radius) {
    Fill(canvas, Circle(centre, radius * 0.7f),
         RadialGradient(centre, radius * 0.7f, Color{1, 1, 1, 0.35f}, Color{1, 1, 1, 0}));
    Fill(canvas, Star(centre, radius, radius * 0.16f, 4, -kPi / 2), Rgb(240, 246, 255));
    Fill(canvas, Star(centre, radius * 0.5f, radius * 0.12f, 4, -kPi / 4), Rgb(240, 246, 255));
}

// The intro: the night-sky backdrop (also behind the credits), the maker's two logos that glide
// into place, and the twinkling star.
#include <cmath>
#include <numbers>

#include "tools/artgen/art_families.h"
#include "tools/artgen/bmp_writer.h"
#include "tools/artgen/fill.h"
#include "tools/artgen/game_path.h"
#include "tools/artgen/lettering.h"
#include "tools/artgen/night_sky.h"
#include "tools/artgen/primitives.h"
#include "tools/artgen/sprite_sheet.h"
#include "tools/artgen/text.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr int kScreenWidth = 1024;
constexpr int kScreenHeight = 768;

// The sky with a row of dark hills along the bottom edge.
bool WriteBackdrop(const ArtContext& art) {
    // The backdrop is a full screen, so it is written as one opaque picture with no frames.
    Canvas backdrop(kScreenWidth, kScreenHeight);
    PaintNightSky(backdrop, 7);
    const auto w = static_cast<float>(kScreenWidth);
    const auto h = static_cast<float>(kScreenHeight);
    // Inside where the value is positive, below the ridge; the two waves move the ridge up to 34
    // pixels around h - 46, from h - 80 to h - 12, so the bounds starting at h - 90 hold all of
    // it.
    const Shape hills = {[h](Vec2 p) {
                             const float ridge = h - 46 - 22 * std::sin(p.x * 0.009f) -
                                                 12 * std::sin(p.x * 0.023f + 1);
                             return ridge - p.y;
                         },
                         Rect{0, h - 90, w, h}};
    // The gradient spans exactly the hill bounds, dark purple at their top to near black at the
    // bottom.
    Fill(backdrop, hills, VerticalGradient(h - 90, Rgb(40, 24, 78), h, Rgb(14, 8, 30)));
    // Flattened over black without a key, since the backdrop has no transparent parts.
    return WriteBmp(backdrop.Flatten(), HostPath(art.runDir, "logo\\backgr.bmp"));
}

// "QZB" in heavy gold letters between speed lines, resting at (116, 100).
bool WriteFirstLogo(const ArtContext& art) {
    constexpr int kWidth = kSheetLogo1.frameWidth;
    constexpr int kHeight = kSheetLogo1.frameHeight;
    Canvas logo(kWidth, kHeight);
    const TextShape text = CentredText(art.font, "QZB", 178, {396, 86}, 8);
    for (int i = 0; i < 3; ++i) {
        // Three speed lines on each side at y 58, 84 and 110, shortening from 120 to 90 to 60
        // pixels.
        const float y = 58 + static_cast<float>(i) * 26;
        const float length = 120 - static_cast<float>(i) * 30;
        // Lines start 26 pixels left and 34 pixels right of the centred word's width, leaving a
        // gap at each end.
        const float left = 396 - text.width / 2 - 26;
        const float right = 396 + text.width / 2 + 34;
        // The bars are drawn before the word, so the letters overlap their inner ends.
        for (const Shape& bar : {Capsule({left - length, y}, {left, y}, 6),
                                 Capsule({right, y}, {right + length, y}, 6)}) {
            LetterStyle style;
            style.top = kGoldLight;
            style.bottom = kGold;
            style.outline = 3;
            DrawLettering(logo, bar, style);
        }
    }
    LetterStyle style;
    style.top = kGoldLight;
    style.bottom = Rgb(226, 120, 30);
    style.outline = 4;
    style.bevel = 7;
    style.extrude = {7, 9};
    style.side = Rgb(150, 70, 20);
    // The word goes on last, its extrusion and outline covering the bars beneath.
    DrawLettering(logo, text.shape, style);
    SpriteSheet sheet(kSheetLogo1, 1);
    sheet.Add(logo, kInk);
    return sheet.Write(art.runDir);
}

// "SOFT" in wide-spaced chrome-blue letters, resting at (162, 300).
bool WriteSecondLogo(const ArtContext& art) {
    constexpr int kWidth = kSheetLogo2.frameWidth;
    constexpr int kHeight = kSheetLogo2.frameHeight;
    Canvas logo(kWidth, kHeight);
    const TextShape text = CentredText(art.font, "SOFT", 120, {350, 68}, 40);
    LetterStyle style;
    style.top = Rgb(255, 255, 255);
    style.bottom = Rgb(60, 150, 255);
    style.outline = 4;
    style.bevel = 5;
    style.extrude = {6, 7};
    style.side = Rgb(30, 50, 150);
    DrawLettering(logo, text.shape, style);
    SpriteSheet sheet(kSheetLogo2, 1);
    sheet.Add(logo, kInk);
    return sheet.Write(art.runDir);
}

// Eight frames of a star growing from a speck (frame 0) to a full glint (frame 7).
bool WriteStar(const ArtContext& art) {
    constexpr int kSize = kSheetStars.frameWidth;
    SpriteSheet sheet(kSheetStars, kSheetStars.frames);
    // t runs 0 to 1 over the eight frames: the outer radius grows from 5 in frame 0 to 30 in frame
    // 7.
    for (int frame = 0; frame < 8; ++frame) {
        const float t = static_cast<float>(frame) / 7;
        const Vec2 c{32, 32};
        const float r = 5 + 25 * t;
        Canvas star(kSize, kSize);
        // The angle term rises by 0.4 over the run, and the second, smaller star's angle sits a
        // quarter pi from the first's.
        Fill(star, Star(c, r, r * 0.14f, 4, -kPi / 2 + t * 0.4f), Rgb(255, 250, 220));
        Fill(star, Star(c, r * 0.55f, r * 0.12f, 4, -kPi / 4 + t * 0.4f), Rgb(255, 244, 200));
        // The white core widens from radius 1.5 to 5.5.
        Fill(star, Circle(c, 1.5f + 4 * t), Rgb(255, 255, 255));
        // The star's frames are added with the sky colour, where the logos pass kInk.
        sheet.Add(star, kSkyTop);
    }
    return sheet.Write(art.runDir);
}

} // namespace

// The && chain stops at the first failure, so the pictures after it are not written.
bool WriteIntroArt(const ArtContext& art) {
    return WriteBackdrop(art) && WriteFirstLogo(art) && WriteSecondLogo(art) && WriteStar(art);
}

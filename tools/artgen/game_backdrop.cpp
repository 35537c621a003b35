// The in-game backdrop: the sunken board for pixels 24..743 with a faint grid of its cells, and
// the side panel for the counters (texts at x 807..920, y 257..597) and the three buttons.
#include "tools/artgen/art_families.h"
#include "tools/artgen/bmp_writer.h"
#include "tools/artgen/fill.h"
#include "tools/artgen/game_path.h"
#include "tools/artgen/lettering.h"
#include "tools/artgen/noise.h"
#include "tools/artgen/panel_frame.h"
#include "tools/artgen/primitives.h"
#include "tools/artgen/side_panel.h"
#include "tools/artgen/stone_kinds.h"
#include "tools/artgen/text.h"

namespace {

constexpr float kBoardLeft = 24;
constexpr float kBoardRight = 744;

void DrawBoard(Canvas& canvas) {
    const Rect board{kBoardLeft, kBoardLeft, kBoardRight, kBoardRight};
    const Shape frame = Box(Expanded(board, 10), 8);
    Fill(canvas, Grow(frame, 2), kInk);
    Fill(canvas, frame, Bevel(frame, Solid(kGold), 4, 0.55f));
    Fill(canvas, Box(Expanded(board, 1.5f)), kInk);
    Fill(canvas, Box(board),
         VerticalGradient(board.top, Rgb(20, 22, 52), board.bottom, Rgb(28, 20, 58)));
    // Each cell a faintly raised tile, so the columns are easy to aim at.
    for (int y = 0; y < 12; ++y) {
        for (int x = 0; x < 12; ++x) {
            const float left = kBoardLeft + static_cast<float>(x) * kCellSize;
            const float top = kBoardLeft + static_cast<float>(y) * kCellSize;
            const Shape tile = Box({left + 2, top + 2, left + 58, top + 58}, 5);
            const Color tone = Shade(Rgb(34, 38, 80), (Hash(x, y, 4) - 0.5f) * 0.12f);
            Fill(canvas, tile, Bevel(tile, Solid(tone), 3, 0.3f));
        }
    }
}

// The sunken slot behind a counter's two or three digits, drawn from numberY down.
void DrawCounterSlot(Canvas& canvas, float numberY) {
    const Shape slot = Box({846, numberY - 5, 940, numberY + 41}, 8);
    Fill(canvas, Grow(slot, 1.5f), kInk);
    Fill(canvas, slot, Bevel(slot, Solid(kPanelDeep), 3, -0.5f));
}

} // namespace

bool WriteGameBackdrop(const ArtContext& art) {
    Canvas backdrop(1024, 768);
    Fill(backdrop, Box({0, 0, 1024, 768}), [](Vec2 p) {
        const float n = ValueNoise(p, 40, 3) * 0.6f + ValueNoise(p, 9, 4) * 0.4f;
        return Shade(Mix(Rgb(14, 16, 42), Rgb(30, 18, 60), p.y / 768), (n - 0.5f) * 0.25f);
    });
    DrawBoard(backdrop);
    DrawPanelFrame(backdrop, kSidePanel);

    LetterStyle title;
    title.top = kGoldLight;
    title.bottom = Rgb(226, 120, 30);
    title.outline = 3;
    title.bevel = 3;
    title.extrude = {3, 4};
    title.side = Rgb(150, 70, 20);
    DrawLettering(backdrop, CentredText(art.font, "PLONKA!", 42, {889, 76}, 1).shape, title);
    LetterStyle badge = title;
    badge.top = Rgb(255, 255, 255);
    badge.bottom = Rgb(60, 150, 255);
    badge.side = Rgb(30, 50, 150);
    DrawLettering(backdrop, CentredText(art.font, "2K1", 30, {889, 134}, 2).shape, badge);

    for (const float numberY : {297.0f, 427.0f, 557.0f}) {
        DrawCounterSlot(backdrop, numberY);
    }
    return WriteBmp(backdrop.Flatten(), HostPath(art.runDir, "gfx\\gameback.bmp"));
}

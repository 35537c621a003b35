// The speed slider: a framed track whose groove spans the pointer's travel, and the knob.
#include "tools/artgen/art_families.h"
#include "tools/artgen/fill.h"
#include "tools/artgen/panel_frame.h"
#include "tools/artgen/primitives.h"
#include "tools/artgen/relief.h"
#include "tools/artgen/sprite_sheet.h"

namespace {

// The track is drawn at x 262 and must cover the slider's hit area, x 283..741 and y 415..477.
constexpr int kTrackWidth = kSheetSpeed.frameWidth;
constexpr int kTrackHeight = kSheetSpeed.frameHeight;
// The pointer runs from x 328 to 696 on screen, 66..434 in the track.
constexpr float kTravelLeft = 66;
constexpr float kTravelRight = 434;
constexpr int kKnobWidth = kSheetSpeed2.frameWidth;

bool WriteTrack(const ArtContext& art) {
    Canvas track(kTrackWidth, kTrackHeight);
    DrawPanelFrame(track, {14, 0, kTrackWidth - 14, kTrackHeight});
    const Shape groove = Box({kTravelLeft - 8, 26, kTravelRight + 8, 38}, 6);
    Fill(track, Grow(groove, 1.5f), kInk);
    Fill(track, groove, Bevel(groove, Solid(kPanelDeep), 3, -0.5f));
    // Ticks at every eighth of the travel, longer at the ends and in the middle.
    for (int i = 0; i <= 8; ++i) {
        const float x = kTravelLeft + (kTravelRight - kTravelLeft) * static_cast<float>(i) / 8;
        const float length = i % 4 == 0 ? 9 : 5;
        const Shape tick = Box({x - 1.5f, 42, x + 1.5f, 42 + length}, 1);
        Fill(track, Grow(tick, 1), kInk);
        Fill(track, tick, kGoldLight);
        const Shape top = Box({x - 1.5f, 22 - length, x + 1.5f, 22}, 1);
        Fill(track, Grow(top, 1), kInk);
        Fill(track, top, kGoldLight);
    }
    SpriteSheet sheet(kSheetSpeed, 1);
    sheet.Add(track, kInk);
    return sheet.Write(art.runDir);
}

bool WriteKnob(const ArtContext& art) {
    Canvas knob(kKnobWidth, kTrackHeight);
    const Shape body = Box({3, 3, kKnobWidth - 3, kTrackHeight - 3}, 9);
    Relief relief;
    relief.face = VerticalGradient(3, kButtonHotTop, kTrackHeight - 3, kButtonBottom);
    relief.outline = 2.5f;
    relief.bevel = 4;
    relief.gloss = 0.3f;
    DrawRelief(knob, body, relief);
    // Grip lines across the middle; the pointer sits 16 pixels into the knob.
    for (int i = -1; i <= 1; ++i) {
        const float y = 32 + static_cast<float>(i) * 7;
        const Shape line = Box({9, y - 1.5f, kKnobWidth - 9, y + 1.5f}, 1.5f);
        Fill(knob, Grow(line, 1), kInk);
        Fill(knob, line, kGoldLight);
    }
    SpriteSheet sheet(kSheetSpeed2, 1);
    sheet.Add(knob, kInk);
    return sheet.Write(art.runDir);
}

} // namespace

bool WriteSlider(const ArtContext& art) {
    return WriteTrack(art) && WriteKnob(art);
}

// The picture buttons: each sheet holds a normal and a highlighted frame per button, labels
// drawn into the pictures.
#include <algorithm>
#include <initializer_list>
#include <numbers>
#include <string_view>

#include "game/puzzle/rules/board_geometry.h"
#include "tools/artgen/art_families.h"
#include "tools/artgen/button_face.h"
#include "tools/artgen/lettering.h"
#include "tools/artgen/primitives.h"
#include "tools/artgen/side_panel.h"
#include "tools/artgen/sprite_sheet.h"
#include "tools/artgen/text.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// A button face is labelled either with a word or with an arrow pointing left or right.
enum class Arrow { None, Left, Right };

struct ButtonMark {
    std::string_view word;
    Arrow arrow = Arrow::None;
    // The part of the frame the button fills; the whole frame when empty.
    Rect area{};
};

LetterStyle LabelStyle(bool hot, float size) {
    LetterStyle style;
    style.outline = std::max(2.0f, size / 18);
    style.bevel = size / 16;
    if (hot) {
        style.top = Rgb(255, 255, 255);
        style.bottom = Rgb(255, 236, 150);
    }
    return style;
}

void DrawButton(Canvas& canvas, const ArtContext& art, const ButtonMark& mark, float labelSize,
                bool hot) {
    const Rect whole{0, 0, static_cast<float>(canvas.Width()), static_cast<float>(canvas.Height())};
    const Shape face = DrawButtonFace(canvas, mark.area.Empty() ? whole : mark.area, hot);
    const Vec2 centre = face.bounds.Centre();
    const LetterStyle style = LabelStyle(hot, labelSize);
    if (mark.arrow == Arrow::None) {
        DrawLettering(canvas, CentredText(art.font, mark.word, labelSize, centre, 1).shape, style);
        return;
    }
    // A fat arrow: a triangle head on a short shaft.
    const float h = face.bounds.Height() * 0.36f;
    const Shape arrow = Grow(Unite(Polygon(Contour{{h * 0.2f, -h}, {h * 1.25f, 0}, {h * 0.2f, h}}),
                                   Box({-h * 1.1f, -h * 0.38f, h * 0.3f, h * 0.38f})),
                             1.5f);
    const float angle = mark.arrow == Arrow::Left ? kPi : 0;
    DrawLettering(canvas, Move(Turn(arrow, {0, 0}, angle), centre), style);
}

bool WriteButtonSheet(const ArtContext& art, const SheetSpec& spec, float labelSize,
                      std::initializer_list<ButtonMark> buttons) {
    SpriteSheet sheet(spec, 2);
    for (const ButtonMark& mark : buttons) {
        for (const bool hot : {false, true}) {
            Canvas frame(spec.frameWidth, spec.frameHeight);
            DrawButton(frame, art, mark, labelSize, hot);
            sheet.Add(frame, kInk);
        }
    }
    return sheet.Write(art.runDir);
}

// The in-game buttons are drawn one pixel up and left of their mouse areas; their frames reach
// past the side panel's border, so each button fills only the part inside the panel's room:
// UNDO from the room's left edge to its frame's right end, MENU as wide again from the room's
// right edge, RESTART centred on the room, all of them as high as the room leaves the bottom row.
constexpr float kGameButtonHeight = kSidePanelRoom.bottom - static_cast<float>(kUndoHit.top - 1);

Rect PanelArea(const HitBox& hit, float left, float right) {
    const Vec2 frame{static_cast<float>(hit.left - 1), static_cast<float>(hit.top - 1)};
    return Moved({left, frame.y, right, frame.y + kGameButtonHeight}, {-frame.x, -frame.y});
}

Rect UndoArea() {
    return PanelArea(kUndoHit, kSidePanelRoom.left,
                     static_cast<float>(kUndoHit.left - 1 + kSheetGameButton1.frameWidth));
}

Rect MenuArea() {
    const float width = UndoArea().Width();
    return PanelArea(kMenuHit, kSidePanelRoom.right - width, kSidePanelRoom.right);
}

Rect RestartArea() {
    const float middle = (kSidePanelRoom.left + kSidePanelRoom.right) / 2;
    const float left = static_cast<float>(kRestartHit.left - 1);
    const float half = std::min(middle - left, left + kSheetGameButton2.frameWidth - middle);
    return PanelArea(kRestartHit, middle - half, middle + half);
}

} // namespace

bool WriteButtons(const ArtContext& art) {
    return WriteButtonSheet(art, kSheetMenuButtons, 50, {{"PLAY"}, {"OPTIONS"}, {"EXIT"}}) &&
           WriteButtonSheet(art, kSheetLevelButtons, 21,
                            {{"", Arrow::Left}, {"PLAY"}, {"", Arrow::Right}}) &&
           WriteButtonSheet(
               art, kSheetGameButton1, 23,
               {{"UNDO", Arrow::None, UndoArea()}, {"MENU", Arrow::None, MenuArea()}}) &&
           WriteButtonSheet(art, kSheetGameButton2, 23,
                            {{"RESTART", Arrow::None, RestartArea()}}) &&
           WriteButtonSheet(art, kSheetReady, 22, {{"READY"}});
}
